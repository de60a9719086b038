/*
 * Turns template files into filled text and keeps track of where each part of a document came
 * from. File copies a template line by line into a Document, filling fields and splicing in whole
 * blocks that bring their own sources. Paragraphs and Paragraph take named texts instead: Texts
 * parses such a file at the first request and keeps it unfilled, and the fields are filled anew at
 * each request. Each text found is noted in used_, so CheckEveryTextUsed means something only once
 * all the generating is done.
 */
#include "templates.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace tacto_tool {
namespace {

const char kFolder[] = "tools/generate/templates/";

std::string Location(const std::string& file, int line) {
    return Templates::PathOf(file) + ":" + std::to_string(line) + ": ";
}

std::string FieldNames(const Fields& fields) {
    std::string names;
    for (const auto& field : fields) names += (names.empty() ? "" : ", ") + field.first;
    return names;
}

// One line's fields filled in place.
std::string FillLine(const std::string& line, const Fields& fields, const std::string& file,
                     int number) {
    // Scans left to right, with `at` just past what has been copied. With x = "1", "a {{x}} b"
    // gives "a 1 b". The filled text is not scanned again, so braces inside a field's value come
    // out as they are.
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t open = line.find("{{", at);
        if (open == std::string::npos) return out + line.substr(at);
        const size_t close = line.find("}}", open);
        if (close == std::string::npos) {
            throw TemplateError(Location(file, number) + "a field opened with {{ is not closed");
        }
        out += line.substr(at, open - at);
        const std::string name = line.substr(open + 2, close - open - 2);
        // A remark within a line adds nothing, while the text around it stays. An empty name goes
        // on to the lookup, so that {{}} is reported like any unknown field.
        if (name.empty() || name[0] != '!') {
            const auto field = fields.find(name);
            if (field == fields.end()) {
                throw TemplateError(Location(file, number) + "no field {{" + name +
                                    "}}: the generator fills " + FieldNames(fields) + " here");
            }
            out += field->second;
        }
        at = close + 2;
    }
}

}  // namespace

// The newline goes before each line but the first, so a newline that ends the text is dropped:
// "a\nb\n" gives "a\nb". Lines are numbered from `line`, so a mistake in the second one is
// reported at line + 1.
std::string Fill(const std::string& text, const Fields& fields, const std::string& file, int line) {
    std::string out;
    std::istringstream lines(text);
    std::string current;
    for (int number = line; std::getline(lines, current); ++number) {
        out += (number == line ? "" : "\n") + FillLine(current, fields, file, number);
    }
    return out;
}

// Only sets the name for later additions; a part comes into being when text is added.
void Document::From(std::string source) { source_ = std::move(source); }

Document& Document::operator+=(const std::string& text) {
    if (text.empty()) return *this;
    // A part starts only where the source changes, so neighbouring additions from one source share
    // an entry. The offset is the length before the append, which keeps the starts ascending, the
    // first at 0.
    if (sources_.empty() || sources_.back().second != source_) {
        sources_.push_back({text_.size(), source_});
    }
    text_ += text;
    return *this;
}

// A part ends where the next one starts, and the last at the end of the text. Afterwards the
// current source is that of the other document's last part, so a caller must call From again
// before adding text of its own.
Document& Document::operator+=(const Document& other) {
    for (size_t i = 0; i < other.sources_.size(); ++i) {
        const size_t start = other.sources_[i].first;
        const size_t end =
            i + 1 < other.sources_.size() ? other.sources_[i + 1].first : other.text_.size();
        From(other.sources_[i].second);
        *this += other.text_.substr(start, end - start);
    }
    return *this;
}

std::string Document::SourceAt(size_t offset) const {
    std::string source;
    for (const auto& part : sources_) {
        // Parts starting at 0 (A) and 10 (B) give A for offset 9, and B for 10 and for 500. The
        // search goes on past the offset while the source found is still empty; a document without
        // parts gives an empty string.
        if (part.first > offset && !source.empty()) break;
        source = part.second;
    }
    return source;
}

Templates::Templates(std::string root) : root_(std::move(root)) {}

std::string Templates::PathOf(const std::string& file) { return kFolder + file; }

std::string Templates::Read(const std::string& file) const {
    // Binary mode keeps the bytes of the file as they are, without newline translation.
    std::ifstream in(root_ + PathOf(file), std::ios::binary);
    if (!in) throw TemplateError(PathOf(file) + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Document Templates::File(const std::string& file, const Fields& fields, const Blocks& blocks) {
    // A line of nothing but a field, or a remark, behind an optional comment leader.
    static const std::regex alone(R"(^\s*(?://\s*)?\{\{(!.*|[^{}!]+)\}\}\s*$)");
    const std::string source = "the template " + PathOf(file);
    Document document;
    Fields all = fields;
    // Blocks serve as fields too, so one named in the middle of a line is filled there as plain
    // text. emplace does not overwrite: where a field and a block share a name, the field's text
    // is used within a line.
    for (const auto& block : blocks) all.emplace(block.first, block.second.Text());
    std::istringstream lines(Read(file));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch match;
        if (std::regex_match(line, match, alone)) {
            const std::string name = match[1];
            if (name[0] == '!') continue;
            const auto block = blocks.find(name);
            // The block takes the place of the whole line, indentation and comment leader
            // included. A lone field that is no block falls through and is filled within its line,
            // which keeps both.
            if (block != blocks.end()) {
                document += block->second;
                continue;
            }
        }
        // Set again for every line, because a block just added leaves its own source behind.
        document.From(source);
        document += FillLine(line, all, file, number) + "\n";
    }
    return document;
}

const Templates::TextFile& Templates::Texts(const std::string& file) {
    const auto known = text_files_.find(file);
    if (known != text_files_.end()) return known->second;
    static const std::regex remark(R"(^\s*\{\{!.*\}\}\s*$)");
    // References into a std::map stay valid as others are added, so callers can hold the result
    // while further files are parsed; `text` below relies on the same for the names of one file.
    TextFile& texts = text_files_[file];
    std::istringstream lines(Read(file));
    std::string line;
    Text* text = nullptr;
    bool in_paragraph = false;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The name is everything after "@@ ", to the end of the line. A heading also ends the
        // paragraph before it, with or without a blank line.
        if (line.compare(0, 3, "@@ ") == 0) {
            const std::string name = line.substr(3);
            if (texts.texts.count(name)) {
                throw TemplateError(Location(file, number) + "a second text named '" + name +
                                    "' (the first at line " + std::to_string(texts.lines[name]) +
                                    ")");
            }
            text = &texts.texts[name];
            texts.lines[name] = number;
            in_paragraph = false;
            continue;
        }
        const bool blank = line.find_first_not_of(" \t") == std::string::npos;
        // A remark on a line of its own is left out; it does not end a paragraph.
        if (std::regex_match(line, remark)) continue;
        if (!text) {
            // Before the first text: the file's own remarks.
            continue;
        }
        if (blank) {
            in_paragraph = false;
        } else if (!in_paragraph) {
            text->paragraphs.push_back(line);
            // A joined paragraph keeps only the number of its first line, so a field mistake
            // further down in it is reported there.
            text->lines.push_back(number);
            in_paragraph = true;
        } else {
            text->paragraphs.back() += " " + line;
        }
    }
    return texts;
}

std::vector<std::string> Templates::Paragraphs(const std::string& file, const std::string& name,
                                               const Fields& fields, bool optional) {
    const TextFile& texts = Texts(file);
    const auto text = texts.texts.find(name);
    if (text == texts.texts.end()) {
        if (optional) return {};
        throw TemplateError(PathOf(file) + ": no text '@@ " + name +
                            "', which the generator writes: add it");
    }
    // Noted only once the text is found; an optional text that is absent leaves no trace.
    used_.insert({file, name});
    std::vector<std::string> paragraphs;
    for (size_t i = 0; i < text->second.paragraphs.size(); ++i) {
        paragraphs.push_back(
            FillLine(text->second.paragraphs[i], fields, file, text->second.lines[i]));
    }
    return paragraphs;
}

std::string Templates::Paragraph(const std::string& file, const std::string& name,
                                 const Fields& fields) {
    const std::vector<std::string> paragraphs = Paragraphs(file, name, fields);
    // A heading with nothing under it fails here as well, with a count of 0. The line lookup in
    // the message cannot fail, since Paragraphs has just found the name.
    if (paragraphs.size() != 1) {
        throw TemplateError(PathOf(file) + ":" + std::to_string(Texts(file).lines.at(name)) +
                            ": '@@ " + name + "' is one paragraph, not " +
                            std::to_string(paragraphs.size()));
    }
    return paragraphs[0];
}

// Looks only at files that Texts has parsed; a file from which nothing was requested is not
// noticed.
void Templates::CheckEveryTextUsed() const {
    for (const auto& file : text_files_) {
        for (const auto& text : file.second.texts) {
            if (!used_.count({file.first, text.first})) {
                throw TemplateError(Location(file.first, file.second.lines.at(text.first)) +
                                    "'@@ " + text.first +
                                    "' is written by nothing: a name that the generator does "
                                    "not ask for (a family or a result kind renamed?)");
            }
        }
    }
}

}  // namespace tacto_tool
