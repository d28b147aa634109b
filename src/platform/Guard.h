#pragma once

#include "Dialogs.h"

#include <functional>

// Runs an event handler so that an error it raises is shown in an error box and ends
// just that handler: no exception ever crosses Qt's event loop.
void runGuarded(Dialogs& dialogs, const std::function<void()>& work) noexcept;
