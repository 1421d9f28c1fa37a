#pragma once

namespace app {
int RunGame(int argc, char** argv);
}
