// The templates of the generator, tools/generate/templates/: the fixed text of each file that
// tacto_generate writes and the prose of the reference, with named fields that the generator
// fills from the tables.
//
// A template is a text file. `{{name}}` is a field; `{{! ...}}` is a remark for the template's
// readers, which the output leaves out. A line that holds nothing but one field (behind a `//`
// comment leader, so that a C++ template still compiles as it is) is a block: the field's text
// replaces the whole line, and the text ends its own lines.
//
// A file of texts (a `.txt` template) holds several named texts instead, each under a line
// `@@ NAME`: its paragraphs are separated by blank lines, and the lines of a paragraph are
// joined with single spaces, so that the prose can be wrapped freely in the file.
//
// Every mistake is the template's and names it: a field that the generator does not fill, a
// named text that it asks for and that is not there, or one that it never asks for.
#ifndef TACTO_TOOLS_TEMPLATES_H
#define TACTO_TOOLS_TEMPLATES_H

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tacto_tool {

// What a template is filled with: field name -> text.
using Fields = std::map<std::string, std::string>;

// A generated file's text, with what each part of it comes from (a template, the tables, the
// words), so that a difference from the file kept in the tree can be named by its source.
class Document {
public:
    // What the text added from now on comes from, as a message names it.
    void From(std::string source);
    Document& operator+=(const std::string& text);
    // Another document, each part with its own source.
    Document& operator+=(const Document& other);

    const std::string& Text() const { return text_; }
    // The source of the text at this offset; of the last part for one past the end.
    std::string SourceAt(size_t offset) const;

private:
    std::string text_;
    std::vector<std::pair<size_t, std::string>> sources_;  // where each part starts, its source
    std::string source_;
};

// Blocks that a whole-file template is filled with: field name -> a document of its own.
using Blocks = std::map<std::string, Document>;

// A mistake of a template, as "tools/generate/templates/FILE:LINE: what".
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Templates {
public:
    // The templates of the source tree at `root` (with a trailing '/').
    explicit Templates(std::string root);

    // The path of a template, from the top of the tree, as messages name it.
    static std::string PathOf(const std::string& file);
    // The source tree, with a trailing '/'.
    const std::string& Root() const { return root_; }

    // A whole-file template, filled: its lines from the template, its blocks from their own
    // sources.
    Document File(const std::string& file, const Fields& fields, const Blocks& blocks = {});
    // The paragraphs of a named text, each on one line and filled; empty when the file has no
    // text of that name and `optional`.
    std::vector<std::string> Paragraphs(const std::string& file, const std::string& name,
                                        const Fields& fields, bool optional = false);
    // A named text of one paragraph.
    std::string Paragraph(const std::string& file, const std::string& name, const Fields& fields);

    // Throws for a named text that nothing asked for: a stale text, or a name mistyped.
    void CheckEveryTextUsed() const;

private:
    struct Text {
        std::vector<std::string> paragraphs;
        std::vector<int> lines;  // the line of the file at which each paragraph starts
    };
    struct TextFile {
        std::map<std::string, Text> texts;
        std::map<std::string, int> lines;  // the line of each `@@ NAME`
    };
    std::string Read(const std::string& file) const;
    const TextFile& Texts(const std::string& file);

    std::string root_;
    std::map<std::string, TextFile> text_files_;
    std::set<std::pair<std::string, std::string>> used_;
};

// The text with its fields filled; `file` and `line` name where it stands for a mistake.
std::string Fill(const std::string& text, const Fields& fields, const std::string& file, int line);

}  // namespace tacto_tool

#endif
