#include "release_files.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/config.h"
#include "generated_files.h"
#include "meaning.h"
#include "tacto.h"

namespace tacto_tool {
namespace {

const char kFromSettings[] = "the settings table, include/tacto/settings.inc";
const char kPolicyWords[] = "policy.txt";
// The header that the build writes beside those of the tree (cmake/version.h.in).
const char kBuiltHeader[] = "tacto/version.h";

// The settings that a policy sets: those under the per-user key in either store mode.
std::vector<SettingPlace> UserSettings() {
    std::vector<SettingPlace> settings;
    for (const auto& setting : SettingPlaces()) {
        if (setting.user_key_mode2 || setting.user_key_mode3) settings.push_back(setting);
    }
    return settings;
}

// The fields of the release's templates: the reference's, and the key and values that they name.
Fields ReleaseFields() {
    Fields fields = ReferenceFields();
    const std::string key = kPadrixKeyPath;
    const std::string software = "SOFTWARE\\";
    fields["settings_source"] = "include/tacto/settings.inc";
    fields["key_path"] = key;
    // On 64-bit Windows a 32-bit program's HKEY_LOCAL_MACHINE\SOFTWARE is this key.
    fields["machine_key_path_32_on_64"] =
        software + "WOW6432Node\\" + key.substr(key.find(software) + software.size());
    fields["multi_user_value"] = kMultiUserValueName;
    fields["major_minor"] =
        std::to_string(TACTO_VERSION_MAJOR) + "." + std::to_string(TACTO_VERSION_MINOR);
    fields["revision"] = fields["major_minor"];
    return fields;
}

Fields SettingFields(const SettingPlace& setting) {
    Fields fields = ReleaseFields();
    fields["value_name"] = setting.name;
    fields["setting_id"] = std::to_string(setting.id);
    return fields;
}

// A text as XML character data.
std::string XmlText(const std::string& text) {
    std::string xml;
    for (char c : text) {
        xml += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    }
    return xml;
}

// Paragraphs as one text of an ADML string: a blank line between them.
std::string Help(const std::vector<std::string>& paragraphs) {
    return XmlText(Joined(paragraphs, "\n\n"));
}

// What a file of the install layout is named by in the WiX source: its path, with '_' for
// what an identifier cannot hold.
std::string WixId(const std::string& path) {
    std::string id = path;
    std::replace_if(
        id.begin(), id.end(), [](char c) { return c == '/' || c == '-'; }, '_');
    return id;
}

std::string FileComponent(const std::string& path, const std::string& indent) {
    const std::string id = WixId(path);
    return indent + "<Component Id=\"" + id + "\" Guid=\"*\">\n" + indent + "  <File Id=\"" + id +
           "\" KeyPath=\"yes\" Source=\"$(var.SourceDir)/" + path + "\" />\n" + indent +
           "</Component>\n";
}

// The public headers as the install lays them out: include/ of the tree, and the built one. A
// folder of include/ is a folder of the installation; one below that is not.
std::vector<std::string> Headers(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> headers = {std::string("include/") + kBuiltHeader};
    for (const auto& entry : fs::recursive_directory_iterator(root + "include")) {
        if (entry.is_regular_file()) {
            headers.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(headers.begin(), headers.end());
    return headers;
}

}  // namespace

Document PolicyDefinitions(Templates& templates) {
    Document policies;
    policies.From(kFromSettings);
    const Fields fields = ReleaseFields();
    for (const auto& setting : UserSettings()) {
        const std::string name = setting.name;
        policies += "    <policy name=\"" + name + "\" class=\"User\" displayName=\"$(string." +
                    name + ")\" explainText=\"$(string." + name +
                    "_Help)\" presentation=\"$(presentation." + name + ")\" key=\"" +
                    fields.at("key_path") + "\">\n" + "      <parentCategory ref=\"Tacto\" />\n" +
                    "      <supportedOn ref=\"SUPPORTED_Tacto\" />\n" + "      <elements>\n" +
                    "        <decimal id=\"" + name + "\" valueName=\"" + name +
                    "\" maxValue=\"4294967295\" />\n" + "      </elements>\n" + "    </policy>\n";
    }
    return templates.File("Tacto.admx.in", fields, {{"policies", policies}});
}

Document PolicyResources(Templates& templates) {
    Fields fields = ReleaseFields();
    fields["description"] = XmlText(templates.Paragraph(kPolicyWords, "description", fields));
    fields["store_mode_help"] = Help(templates.Paragraphs(kPolicyWords, "store mode", fields));
    Document strings, presentations;
    strings.From(kFromSettings);
    presentations.From(kFromSettings);
    for (const auto& setting : UserSettings()) {
        const std::string name = setting.name;
        const Fields own = SettingFields(setting);
        std::vector<std::string> help = templates.Paragraphs(
            kPolicyWords, setting.user_key_mode2 ? "both store modes" : "store mode 3", own);
        for (const auto& paragraph : templates.Paragraphs(kPolicyWords, "states", own)) {
            help.push_back(paragraph);
        }
        strings += "      <string id=\"" + name + "\">" + name + " (setting " +
                   std::to_string(setting.id) + ")</string>\n" + "      <string id=\"" + name +
                   "_Help\">" + Help(help) + "</string>\n";
        presentations += "      <presentation id=\"" + name + "\">\n" +
                         "        <decimalTextBox refId=\"" + name + "\" defaultValue=\"0\">" +
                         name + "</decimalTextBox>\n" + "      </presentation>\n";
    }
    return templates.File("Tacto.adml.in", fields,
                          {{"strings", strings}, {"presentations", presentations}});
}

Document InstallerSource(Templates& templates) {
    Document components, refs;
    components.From("the public headers, include/ of the tree and " + std::string(kBuiltHeader) +
                    " of the build");
    refs.From("the public headers, include/ of the tree and " + std::string(kBuiltHeader) +
              " of the build");
    // The headers at the top of include/, then each folder below it with its own.
    std::map<std::string, std::vector<std::string>> folders;
    for (const auto& header : Headers(templates.Root())) {
        folders[header.substr(0, header.rfind('/'))].push_back(header);
        refs += "        <ComponentRef Id=\"" + WixId(header) + "\" />\n";
    }
    const std::string indent = "            ";
    for (const auto& header : folders["include"]) components += FileComponent(header, indent);
    for (const auto& [folder, headers] : folders) {
        if (folder == "include") continue;
        components += indent + "<Directory Id=\"" + WixId(folder) + "\" Name=\"" +
                      folder.substr(folder.rfind('/') + 1) + "\">\n";
        for (const auto& header : headers) components += FileComponent(header, indent + "  ");
        components += indent + "</Directory>\n";
    }
    return templates.File("Tacto.wxs.in", ReleaseFields(),
                          {{"header_components", components}, {"header_refs", refs}});
}

}  // namespace tacto_tool
