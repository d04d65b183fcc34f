/*
 * Turns a captured exception into log text by rethrowing and catching it.
 */
#include "game/configs/fetching/config_service.h"

namespace rumpus::configs {

std::string DescribeException(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined behaviour, so null ends here.
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error that is not a std::exception";
    }
}

}  // namespace rumpus::configs
