/*
 * Stores one purchase under three preference keys; a later Write replaces it. KEY_ID doubles as
 * the marker that a record exists, for both Clear and Read.
 */
#include "services/PendingPayRecord.h"

#include "engine/PreferenceStore.h"

namespace Velmora::Common {

using engine::PreferenceStore;

void PendingPayRecord::Write(int payId, std::string_view payCode, std::string_view payName) {
    PreferenceStore::SetInt(KEY_ID, payId);
    PreferenceStore::SetString(KEY_CODE, payCode);
    PreferenceStore::SetString(KEY_NAME, payName);
    PreferenceStore::Save();
}

void PendingPayRecord::Clear() {
    // With no record there is nothing to delete, and the save is skipped too.
    if (!PreferenceStore::HasKey(KEY_ID)) return;
    PreferenceStore::DeleteKey(KEY_ID);
    PreferenceStore::DeleteKey(KEY_CODE);
    PreferenceStore::DeleteKey(KEY_NAME);
    PreferenceStore::Save();
}

std::optional<PendingPayRecord::Entry> PendingPayRecord::Read() {
    if (!PreferenceStore::HasKey(KEY_ID)) return std::nullopt;
    return Entry{PreferenceStore::GetInt(KEY_ID), PreferenceStore::GetString(KEY_CODE),
                 PreferenceStore::GetString(KEY_NAME)};
}

}  // namespace Velmora::Common
