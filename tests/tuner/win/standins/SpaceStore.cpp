// SPDX-License-Identifier: MIT
#include "SpaceStore.h"

#include <string>

#include "StandInClasses.h"

namespace veltra::standins {
namespace {

// A registry key closed with its holder.
class Key {
public:
    // Holds one HKEY. Put hands its address to the open or create call and the destructor closes
    // it. Copying is deleted so no key is closed twice.
    Key() = default;
    ~Key() {
        if (m_key != nullptr) RegCloseKey(m_key);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* Put() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// With create, the key is opened or made with full access. Without it, the key is opened for
// reading only and the call fails when the key is absent.
bool OpenKey(HKEY parent, const std::wstring& path, Key& key, bool create) {
    if (create) {
        return RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                               key.Put(), nullptr) == ERROR_SUCCESS;
    }
    return RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
}

void WriteText(HKEY key, const wchar_t* name, const std::wstring& value) {
    // The byte count includes the terminating null: for "ab" it is (2 + 1) * 2 = 6 bytes.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
}

void WriteNumber(HKEY key, const wchar_t* name, LONG value) {
    // A negative value is kept by its bit pattern. For example, -1 is stored as 0xFFFFFFFF and
    // ReadNumber casts it back to -1.
    const auto raw = static_cast<DWORD>(value);
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&raw), sizeof(raw));
}

std::wstring ReadText(HKEY key, const wchar_t* name) {
    wchar_t text[512] = {};
    // One wchar_t is held back so the buffer keeps a terminator. A value longer than 511
    // characters does not fit, the query fails, and the result is empty text.
    DWORD bytes = sizeof(text) - sizeof(wchar_t);
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &bytes) !=
        ERROR_SUCCESS) {
        return {};
    }
    // Passing through c_str drops the stored terminator and anything after the first null.
    return std::wstring(text, bytes / sizeof(wchar_t)).c_str();
}

LONG ReadNumber(HKEY key, const wchar_t* name) {
    DWORD raw = 0;
    DWORD bytes = sizeof(raw);
    // The query result is not checked. A missing value leaves raw at 0, so absent numbers read as
    // 0 rather than as SpaceRecord's defaults (networkId -1).
    RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&raw), &bytes);
    return static_cast<LONG>(raw);
}

GUID GuidOf(const std::wstring& text) {
    GUID guid{};
    // When the text does not parse, guid keeps its zeroed start.
    CLSIDFromString(text.c_str(), &guid);
    return guid;
}

// Write and Read use the same value names, so a field added to SpaceRecord has to go into both.
void Write(HKEY key, const SpaceRecord& space) {
    WriteText(key, L"UniqueName", space.uniqueName);
    WriteText(key, L"FriendlyName", space.friendlyName);
    WriteText(key, L"NetworkType", GuidText(space.networkType));
    WriteNumber(key, L"SystemType", space.systemType);
    WriteNumber(key, L"NetworkID", space.networkId);
    WriteText(key, L"FrequencyMapping", space.frequencyMapping);
    WriteNumber(key, L"LowOscillator", space.lowOscillator);
    WriteNumber(key, L"HighOscillator", space.highOscillator);
    WriteNumber(key, L"LNBSwitch", space.lnbSwitch);
    WriteText(key, L"InputRange", space.inputRange);
    WriteNumber(key, L"SpectralInversion", space.spectralInversion);
}

SpaceRecord Read(HKEY key) {
    SpaceRecord space;
    space.uniqueName = ReadText(key, L"UniqueName");
    space.friendlyName = ReadText(key, L"FriendlyName");
    space.networkType = GuidOf(ReadText(key, L"NetworkType"));
    space.systemType = ReadNumber(key, L"SystemType");
    space.networkId = ReadNumber(key, L"NetworkID");
    space.frequencyMapping = ReadText(key, L"FrequencyMapping");
    space.lowOscillator = ReadNumber(key, L"LowOscillator");
    space.highOscillator = ReadNumber(key, L"HighOscillator");
    space.lnbSwitch = ReadNumber(key, L"LNBSwitch");
    space.inputRange = ReadText(key, L"InputRange");
    space.spectralInversion = ReadNumber(key, L"SpectralInversion");
    return space;
}

}  // namespace

std::wstring GuidText(const GUID& guid) {
    wchar_t text[40] = {};
    // The braced text form needs 39 characters with its null; 40 leaves room for that.
    StringFromGUID2(guid, text, 40);
    return text;
}

// Entries are subkeys named "0", "1", and so on. Reading stops at the first missing index, so a
// gap hides every later entry. A missing store gives an empty list.
std::vector<SpaceRecord> LoadSpaces() {
    std::vector<SpaceRecord> spaces;
    Key store;
    if (!OpenKey(HKEY_CURRENT_USER, kStoreKey, store, false)) return spaces;
    for (LONG index = 0;; ++index) {
        Key entry;
        if (!OpenKey(store.Get(), std::to_wstring(index), entry, false)) return spaces;
        spaces.push_back(Read(entry.Get()));
    }
}

// The store and entry keys are created as needed, and writing to an existing index overwrites its
// values. Value writes are not checked, so true means only that both keys opened.
bool AddSpace(const SpaceRecord& space, LONG index) {
    Key store;
    Key entry;
    if (!OpenKey(HKEY_CURRENT_USER, kStoreKey, store, true) ||
        !OpenKey(store.Get(), std::to_wstring(index), entry, true)) {
        return false;
    }
    Write(entry.Get(), space);
    return true;
}

// Deletes the store key with all its entries; the result is ignored.
void ClearSpaces() { RegDeleteTreeW(HKEY_CURRENT_USER, kStoreKey); }

}  // namespace veltra::standins
