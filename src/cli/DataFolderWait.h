// The data folder's lock as tarvikctl's writing commands take it: another program's save (the
// window's whole Apply takes about a third of a second) is waited for briefly, then given up on.
#pragma once

#include <filesystem>
#include <optional>

#include "base/SafeFile.h"
#include "platform/Clock.h"

namespace tarvik::cli {

constexpr unsigned kDataFolderWaitMs = 2000;
constexpr unsigned kDataFolderPollMs = 20;

// Takes the lock of the folder of `configBin` into `lock`, polling through `clock` for up to
// kDataFolderWaitMs while another program holds it; false when it held it all that time.
bool holdDataFolder(std::optional<DataFolderLock>& lock, const std::filesystem::path& configBin,
                    platform::Clock& clock);

}  // namespace tarvik::cli
