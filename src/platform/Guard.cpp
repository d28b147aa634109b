/*
 * Turns what a handler throws into an error box; an exception leaving showError itself ends the
 * program, through noexcept.
 */
#include "Guard.h"

#include "AppError.h"

void runGuarded(Dialogs& dialogs, const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (const AppError& error) {
        dialogs.showError(error.message());
    } catch (const std::exception& error) {
        dialogs.showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        dialogs.showError(QString());
    }
}
