// The identity and status queries, each reply by its fields, with the store mode, the device
// path and the library: what `tacto info` shows and a front-end's device page.
#ifndef TACTO_TOOLS_INFO_H
#define TACTO_TOOLS_INFO_H

#include <string>
#include <vector>

#include "backend.h"
#include "core/platform.h"

namespace tacto_tool {

// A field of a reply: its words, or its text, or both. The words of a field whose meaning the
// driver keeps to itself are named by their place in the reply: `first_word` is the place of
// the first (word 0 is the reply's first four bytes).
struct InfoField {
    std::string name;
    std::vector<DWORD> words;
    std::string text;
    size_t first_word = 0;
    bool by_place = false;  // the words are named "word N", not by `name`
};

// A labelled reply, by its fields, or why there is none.
struct InfoItem {
    std::string label;
    std::vector<InfoField> fields;
    std::string error;
    bool queried = false;              // it is a query's reply (else the machine's configuration)
    std::vector<TraceEntry> requests;  // what its query sent, where ReadInfo was given a backend
};

struct InfoReport {
    std::vector<InfoItem> items;
    std::string problem;  // why not one query was answered, or empty
};

// One identity or status query of info: its label, the operation, the size of its reply, how
// it is sent, and its reply by its fields.
struct IdentityQuery {
    const char* label;
    const char* operation;
    size_t size;
    DWORD (*send)(BYTE* reply, DWORD size);
    std::vector<InfoField> (*fields)(const std::vector<BYTE>& reply);
};
// In the order info shows them.
const std::vector<IdentityQuery>& IdentityQueries();

// Sends every query once; `library` names the library the tool runs. With a backend (that can
// trace), each item gets the requests of its own query.
InfoReport ReadInfo(const std::string& library, Backend* backend = nullptr);

// A field's words, each named: by the field where it holds one number, else by its place in
// the reply ("word 2: 65536"), a long run of trailing zeros summed up ("words 9 to 21: 0").
std::string InfoFieldText(const InfoField& field);
// An item's reply in a line, or why there is none: a reply of one field is named by its
// label, the fields of others by their names ("name KOV0420, word 2: 65536").
std::string InfoItemText(const InfoItem& item);

}  // namespace tacto_tool

#endif
