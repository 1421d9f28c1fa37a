// The version-list texts (group lists, packaged, server and cache file lists) on any text.
#include "FuzzSupport.h"
#include "resources/VersionText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::vector<std::string> errors;
    game::VersionText::AllGroups groups = game::VersionText::ParseAllGroups(text, errors);
    // The formatted line is dropped: the call is there to run the formatter on whatever values the
    // parser let through.
    for (const auto& group : groups.groups) game::VersionText::FormatAllGroupsLine(group);
    for (auto form : {game::VersionText::Form::Packaged, game::VersionText::Form::Cache}) {
        // One error list serves both forms, so it is emptied before each parse.
        errors.clear();
        auto list = game::VersionText::ParseGroupFile(text, form, errors);
        // A header value that is absent is formatted as 0.
        if (list) game::VersionText::FormatGroupHeader(list->ver.value_or(0), list->count.value_or(0));
    }
    return 0;
}
