#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The receiver of the host's song export (its file picker; on the desktop a file dropped
// on the window), on the scene object "SongImportBehaviour".
class SongImport : public engine::Component {
public:
    static constexpr const char* kObjectName = "SongImportBehaviour";

    static void Import() { Initialize(); }
    // Makes sure the receiver exists: the live one, the one on an active object of that
    // name, or a new object kept across scene loads.
    static void Initialize();
    static SongImport* Find() { return _Instance.Get(); }

    // The host's answer: the full path of the exported file, or "not_mp3".
    void onSongExportFinish(const std::string& filePath);

private:
    static inline engine::Ref<SongImport> _Instance;
};

}  // namespace game
