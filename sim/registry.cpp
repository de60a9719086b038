// The simulated registry: keys under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, typed values,
// access checks on open and on use, and the Reg* functions over it.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "sim/machine.h"
#include "sim/platform_internal.h"

namespace sim {

namespace {

// Rights that a key handle needs for a query and for a set (KEY_QUERY_VALUE, KEY_SET_VALUE).
constexpr REGSAM kQueryRight = 0x0001;
constexpr REGSAM kSetRight = 0x0002;
// READ_CONTROL, part of both KEY_READ and KEY_WRITE: refusals compare the other rights.
constexpr REGSAM kCommonRight = 0x20000;

std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

// Nodes are shared between the tree and the open handles. A key has no link to its parent, so
// there are no ownership cycles.
struct Registry::Key {
    std::string name;
    std::map<std::string, std::shared_ptr<Key>> subkeys;                  // by lower-case name
    // The map key serves the lookup; the first of the pair keeps the spelling last used to set the
    // value.
    std::map<std::string, std::pair<std::string, RegistryValue>> values;  // by lower-case name
    // Rights that open() turns down, as a mask; 0 refuses nothing.
    REGSAM refused = 0;
};

Registry::Registry()
    : local_machine_(std::make_shared<Key>()), current_user_(std::make_shared<Key>()) {
    local_machine_->name = "HKEY_LOCAL_MACHINE";
    current_user_->name = "HKEY_CURRENT_USER";
}

Registry::~Registry() = default;

// The caller must hold mutex_, which is not recursive. Starts from a predefined root or an open
// handle and creates nothing: an unknown handle or a missing part gives null. An empty path gives
// the starting key itself.
std::shared_ptr<Registry::Key> Registry::find(HKEY root, const std::string& path) const {
    std::shared_ptr<Key> key;
    if (root == HKEY_LOCAL_MACHINE) {
        key = local_machine_;
    } else if (root == HKEY_CURRENT_USER) {
        key = current_user_;
    } else {
        auto open = open_.find(root);
        if (open == open_.end()) return nullptr;
        key = open->second.key;
    }
    for (const auto& part : split_path(path)) {
        auto sub = key->subkeys.find(lower(part));
        if (sub == key->subkeys.end()) return nullptr;
        key = sub->second;
    }
    return key;
}

// The caller must hold mutex_, and root must be one of the two predefined keys: unlike find(),
// this does not look up open handles.
std::shared_ptr<Registry::Key> Registry::make(HKEY root, const std::string& path) {
    std::shared_ptr<Key> key = root == HKEY_CURRENT_USER ? current_user_ : local_machine_;
    for (const auto& part : split_path(path)) {
        // operator[] adds a null pointer for a missing part, and the test below fills it in. The
        // reference makes that assignment land in the map.
        auto& sub = key->subkeys[lower(part)];
        if (!sub) {
            sub = std::make_shared<Key>();
            // Set at creation only, so a later path in another case finds the key but does not
            // rename it.
            sub->name = part;
        }
        key = sub;
    }
    return key;
}

void Registry::create_key(HKEY root, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    make(root, path);
}

bool Registry::key_exists(HKEY root, const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return find(root, path) != nullptr;
}

void Registry::set(HKEY root, const std::string& path, const std::string& name, DWORD type,
                   Bytes data) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces type, data and spelling together, so a value never mixes old and new parts.
    make(root, path)->values[lower(name)] = {name, RegistryValue{type, std::move(data)}};
}

// Stores the lowest byte first, as Windows does: 0x12345678 becomes 78 56 34 12. It takes no lock
// itself, because set() locks and a second lock on the same thread would hang.
void Registry::set_dword(HKEY root, const std::string& path, const std::string& name, DWORD value) {
    set(root, path, name, REG_DWORD,
        Bytes{BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)});
}

// Reads the tree directly, past refusals and handle rights, and does not count as an open. An
// empty value is still a result; nullopt means that the key or the value is missing.
std::optional<RegistryValue> Registry::get(HKEY root, const std::string& path,
                                           const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto key = find(root, path);
    if (!key) return std::nullopt;
    auto value = key->values.find(lower(name));
    if (value == key->values.end()) return std::nullopt;
    return value->second.second;
}

void Registry::refuse(HKEY root, const std::string& path, REGSAM rights) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Creates a missing key, so a refused open reports access denied and not "file not found". The
    // new mask replaces the old one, and handles already open keep their rights.
    make(root, path)->refused = rights;
}

int Registry::open_calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_calls_;
}

int Registry::open_keys() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counts handles, not distinct keys: one key opened twice gives 2.
    return int(open_.size());
}

std::string Registry::dump() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::ostringstream out;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const Key&, const std::string&)> walk = [&](const Key& key,
                                                                   const std::string& path) {
        // The key gets a line of its own, so that creating an empty key also shows in a
        // comparison. The maps sort by lower-case name, so the order of creation does not affect
        // the text.
        out << path << "\n";
        // A REG_DWORD of 1 named Level under Software reads "HKEY_LOCAL_MACHINE\Software : Level =
        // 4:01000000".
        for (const auto& [unused, named] : key.values) {
            out << path << " : " << named.first << " = " << named.second.type << ":"
                << hex(named.second.data) << "\n";
        }
        for (const auto& [unused, sub] : key.subkeys) walk(*sub, path + "\\" + sub->name);
    };
    walk(*local_machine_, local_machine_->name);
    walk(*current_user_, current_user_->name);
    return out.str();
}

std::vector<Registry::Entry> Registry::entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Entry> entries;
    std::function<void(HKEY, const Key&, const std::string&)> walk = [&](HKEY root, const Key& key,
                                                                         const std::string& path) {
        // The two roots exist in any registry, so they get no key entry. Their own values are
        // still listed, with an empty path.
        if (!path.empty()) entries.push_back({root, path, std::nullopt});
        for (const auto& [unused, named] : key.values) entries.push_back({root, path, named});
        for (const auto& [unused, sub] : key.subkeys)
            walk(root, *sub, path.empty() ? sub->name : path + "\\" + sub->name);
    };
    walk(HKEY_LOCAL_MACHINE, *local_machine_, "");
    walk(HKEY_CURRENT_USER, *current_user_, "");
    return entries;
}

LSTATUS Registry::open(HKEY root, const char* path, REGSAM access, HKEY* result) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted before the checks, so failed opens are included. An open that fault injection stops
    // in RegOpenKeyExA does not get this far.
    ++open_calls_;
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    auto key = find(root, path ? path : "");
    if (!key) return ERROR_FILE_NOT_FOUND;
    // Looks at the target key only, not its parents. With KEY_WRITE (0x20006) refused, KEY_READ
    // (0x20019) shares just 0x20000, which is masked out, so the open succeeds; asking for both
    // leaves 0x6 and is denied.
    if ((key->refused & access & ~kCommonRight) != 0) return ERROR_ACCESS_DENIED;
    // Handle values are not reused, so a closed handle stays invalid and cannot come to mean
    // another key.
    HKEY handle = reinterpret_cast<HKEY>(next_handle_);
    next_handle_ += 4;
    // The requested rights are stored with the handle; query() and set_value() check these and not
    // the key's refusal mask.
    open_[handle] = OpenKey{key, access};
    *result = handle;
    return ERROR_SUCCESS;
}

LSTATUS Registry::query(HKEY handle, const char* name, DWORD* type, BYTE* data, DWORD* size) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto open = open_.find(handle);
    if (open == open_.end()) return ERROR_INVALID_HANDLE;
    if ((open->second.access & kQueryRight) == 0) return ERROR_ACCESS_DENIED;
    if (data && !size) return ERROR_INVALID_PARAMETER;
    const auto& values = open->second.key->values;
    // A null name means the key's default value, stored under the empty name.
    auto value = values.find(lower(name ? name : ""));
    if (value == values.end()) return ERROR_FILE_NOT_FOUND;
    const RegistryValue& stored = value->second.second;
    // Written before the size check, so a caller whose buffer is too small still learns the type.
    if (type) *type = stored.type;
    DWORD length = DWORD(stored.data.size());
    // Without a buffer the call succeeds and reports the length. With 4 bytes stored and room for
    // 2, nothing is copied, *size becomes 4 and the result is ERROR_MORE_DATA.
    if (data) {
        if (*size < length) {
            *size = length;
            return ERROR_MORE_DATA;
        }
        std::copy(stored.data.begin(), stored.data.end(), data);
    }
    if (size) *size = length;
    return ERROR_SUCCESS;
}

LSTATUS Registry::set_value(HKEY handle, const char* name, DWORD type, const BYTE* data,
                            DWORD size) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto open = open_.find(handle);
    if (open == open_.end()) return ERROR_INVALID_HANDLE;
    if ((open->second.access & kSetRight) == 0) return ERROR_ACCESS_DENIED;
    // Null data is accepted with size 0 and stores an empty value.
    if (!data && size) return ERROR_NOACCESS;
    std::string value_name = name ? name : "";
    open->second.key->values[lower(value_name)] = {value_name,
                                                   RegistryValue{type, Bytes(data, data + size)}};
    return ERROR_SUCCESS;
}

LSTATUS Registry::delete_value(HKEY handle, const char* name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto open = open_.find(handle);
    if (open == open_.end()) return ERROR_INVALID_HANDLE;
    if ((open->second.access & kSetRight) == 0) return ERROR_ACCESS_DENIED;
    return open->second.key->values.erase(lower(name ? name : "")) ? ERROR_SUCCESS
                                                                   : ERROR_FILE_NOT_FOUND;
}

LSTATUS Registry::close(HKEY handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Drops the handle's entry; the key and its values stay in the tree. Closing the same handle
    // twice gives ERROR_INVALID_HANDLE.
    return open_.erase(handle) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace sim

using sim::Machine;

LSTATUS WINAPI RegOpenKeyExA(HKEY root, LPCSTR path, DWORD, REGSAM access, PHKEY key) {
    // An injected failure returns before the registry is touched, and clears the caller's handle
    // as a failed open() does.
    if (DWORD error = Machine::current().faults.check("RegOpenKeyExA")) {
        if (key) *key = nullptr;
        return LSTATUS(error);
    }
    return Machine::current().registry.open(root, path, access, key);
}

LSTATUS WINAPI RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data,
                                LPDWORD size) {
    // On an injected failure the caller's type, data and size stay as they were.
    if (DWORD error = Machine::current().faults.check("RegQueryValueExA")) return LSTATUS(error);
    return Machine::current().registry.query(key, name, type, data, size);
}

LSTATUS WINAPI RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data,
                              DWORD size) {
    // Checked before the write, so an injected failure leaves the stored value unchanged.
    if (DWORD error = Machine::current().faults.check("RegSetValueExA")) return LSTATUS(error);
    return Machine::current().registry.set_value(key, name, type, data, size);
}

LSTATUS WINAPI RegDeleteValueA(HKEY key, LPCSTR name) {
    if (DWORD error = Machine::current().faults.check("RegDeleteValueA")) return LSTATUS(error);
    return Machine::current().registry.delete_value(key, name);
}

LSTATUS WINAPI RegCloseKey(HKEY key) {
    // A failed close still releases the handle: the key is not left open by the fault.
    LSTATUS result = Machine::current().registry.close(key);
    // Runs even if the close itself failed, so the call is counted. An armed error takes the place
    // of the real result.
    if (DWORD error = Machine::current().faults.check("RegCloseKey")) return LSTATUS(error);
    return result;
}
