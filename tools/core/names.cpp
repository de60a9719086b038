#include "names.h"

#include <algorithm>
#include <cctype>

#include "catalogue.h"
#include "settings.h"

namespace tacto_tool {
namespace {

// Names are compared on at most this many characters (the longest export name has 36): the
// distance costs the product of the two lengths, and a name typed far longer than any is no
// closer for its tail.
constexpr size_t kComparedLength = 64;

// Levenshtein distance without regard to case.
size_t Distance(const std::string& typed, const std::string& b) {
    const std::string a = typed.substr(0, kComparedLength);
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string ClosestNames(const std::string& name, const std::vector<std::string>& candidates,
                         size_t count) {
    std::vector<std::pair<size_t, std::string>> ranked;
    for (const auto& candidate : candidates)
        ranked.emplace_back(Distance(name, candidate), candidate);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (size_t i = 0; i < ranked.size() && i < count; ++i) {
        text += (i == 0                                    ? ""
                 : i + 1 == std::min(count, ranked.size()) ? " or "
                                                           : ", ") +
                ranked[i].second;
    }
    return text;
}

std::string Quoted(const std::string& name) {
    if (name.size() <= kComparedLength) return "'" + name + "'";
    return "'" + name.substr(0, kComparedLength) + "...' (" + std::to_string(name.size()) +
           " characters)";
}

std::vector<std::string> AllExportNames() {
    std::vector<std::string> names;
    for (const auto& operation : Operations()) {
        for (const auto& export_name : ExportNames(operation)) names.push_back(export_name);
    }
    return names;
}

std::vector<std::string> AllSettingNames() {
    std::vector<std::string> names;
    for (const auto& setting : Settings()) names.push_back(setting.name);
    return names;
}

}  // namespace tacto_tool
