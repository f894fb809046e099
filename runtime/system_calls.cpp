// Which SystemCalls are in use. The real calls of each system are in platform/.
#include "runtime/system_calls.h"

namespace vexaro::runtime {

namespace {
SystemCalls realCalls;
SystemCalls* currentCalls = &realCalls;
}  // namespace

SystemCalls& systemCalls() {
    return *currentCalls;
}

SystemCalls* setSystemCalls(SystemCalls* calls) {
    SystemCalls* previous = currentCalls;
    currentCalls = calls ? calls : &realCalls;
    return previous == &realCalls ? nullptr : previous;
}

}  // namespace vexaro::runtime
