#include "Background.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace Background {

// On Linux a thread's nice value is its own, and threads started from it inherit it. Ten
// steps lower gets the thread about a tenth of the window's share when both want a core.
void yieldToTheWindow() {
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, id_t(gettid()), 10);
#endif
}

void yieldToAll() {
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, id_t(gettid()), 19);
#endif
}

} // namespace Background
