/*
 * Turns what a handler's body throws into text; std::bad_alloc is caught before std::exception,
 * its base, which would otherwise take it and lose the message about memory.
 */
#include "engine/failure_guard.h"

#include <exception>
#include <new>

#include "engine/texts.h"
#include "runtime/failure.h"

namespace vexaro::engine {

std::optional<std::string> failureMessageOf(const std::function<void()>& body) {
    try {
        body();
        return std::nullopt;
    } catch (const runtime::Failure& failure) {
        return failure.what();
    } catch (const std::bad_alloc&) {
        return texts::unexpectedFailure(texts::kNoMemory);
    } catch (const std::exception& error) {
        return texts::unexpectedFailure(error.what());
    }
}

}  // namespace vexaro::engine
