/*
 * Tallies entries by status, with TypeDiffers and Error sharing the other count; the order of the
 * entries plays no part.
 */
#include "engine/folder.hpp"

namespace tavlo::engine {

FolderCounts count_entries(const std::vector<FolderEntry>& entries) {
    FolderCounts counts;
    for (const FolderEntry& entry : entries) {
        // Folders on both sides are skipped: their Same or Changed verdict only restates the
        // entries inside them, which are counted themselves.
        if (entry.is_folder && (entry.status == FolderStatus::Same || entry.status == FolderStatus::Changed))
            continue;
        switch (entry.status) {
        case FolderStatus::Same:
            ++counts.same;
            break;
        case FolderStatus::Changed:
            ++counts.changed;
            break;
        case FolderStatus::Added:
            ++counts.added;
            break;
        case FolderStatus::Removed:
            ++counts.removed;
            break;
        case FolderStatus::TypeDiffers:
        case FolderStatus::Error:
            ++counts.other;
            break;
        }
    }
    return counts;
}

} // namespace tavlo::engine
