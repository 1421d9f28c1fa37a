/*
 * Builds the version file name, "allver-118.ver.txt", once on first call.
 */
#include "foundation/Constants.h"

namespace game {

const std::string& Const::FILE_VERSION() {
    static const std::string name = "allver" + std::string(RES_VER) + ".ver.txt";
    return name;
}

}  // namespace game
