#include "app/GameApp.h"

namespace app {
int RunGame(int, char**) { return 0; }
}
