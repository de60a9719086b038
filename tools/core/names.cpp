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

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// The edits that make one name of the other, without regard to case: a character added,
// dropped or changed, or two neighbours swapped ("inof" is one edit from "info").
size_t Distance(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t changed = SameLetter(a[i - 1], b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
            if (i > 1 && j > 1 && SameLetter(a[i - 1], b[j - 2]) && SameLetter(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::vector<std::string> ClosestNames(const std::string& name,
                                      const std::vector<std::string>& candidates, size_t count) {
    const std::string typed = name.substr(0, kComparedLength);
    std::vector<std::pair<size_t, std::string>> close;
    for (const auto& candidate : candidates) {
        const size_t distance = Distance(typed, candidate);
        const size_t allowed = std::max<size_t>(1, std::max(typed.size(), candidate.size()) / 3);
        if (distance <= allowed) close.emplace_back(distance, candidate);
    }
    std::stable_sort(close.begin(), close.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (size_t i = 0; i < close.size() && i < count; ++i) names.push_back(close[i].second);
    return names;
}

std::string Suggestion(const std::string& name, const std::vector<std::string>& candidates,
                       const std::string& otherwise) {
    const std::vector<std::string> names = ClosestNames(name, candidates);
    if (names.empty()) return "; " + otherwise;
    std::string text = names.size() == 1 ? "; the closest is " : "; the closest are ";
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

std::string Quoted(const std::string& name) {
    if (name.size() <= kComparedLength) return "'" + name + "'";
    return "'" + name.substr(0, kComparedLength) + "...' (" + std::to_string(name.size()) +
           " characters)";
}

std::vector<std::string> OperationNames() {
    std::vector<std::string> names;
    for (const auto& operation : Operations()) {
        for (const auto& export_name : ExportNames(operation)) names.push_back(export_name);
        names.push_back(operation.name);
    }
    return names;
}

std::vector<std::string> SettingNames() {
    std::vector<std::string> names;
    for (const auto& setting : Settings()) names.push_back(setting.name);
    return names;
}

}  // namespace tacto_tool
