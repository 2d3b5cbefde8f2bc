// A try-lock on the data folder repeated for a short while.
#include "cli/DataFolderWait.h"

namespace tarvik::cli {

bool holdDataFolder(std::optional<DataFolderLock>& lock, const std::filesystem::path& configBin,
                    platform::Clock& clock) {
    for (unsigned waited = 0;; waited += kDataFolderPollMs) {
        lock.emplace(configBin, std::try_to_lock);
        if (!lock->busy()) return true;
        if (waited >= kDataFolderWaitMs) return false;
        lock.reset();
        clock.sleepMs(kDataFolderPollMs);
    }
}

}  // namespace tarvik::cli
