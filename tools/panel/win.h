// Small pieces of Win32 that the pages share: text in both directions, the layout in dialog
// units, list views, the common file dialogs, the clipboard and the clock.
#ifndef TACTO_TOOLS_PANEL_WIN_H
#define TACTO_TOOLS_PANEL_WIN_H

#include <windows.h>

#include <string>
#include <vector>

namespace tacto_panel {

// The core's texts are ASCII, the system's names and paths are not always: UTF-16 and the
// ANSI code page that the core's file functions take.
std::wstring Wide(const std::string& text);
// False for a text that the ANSI code page cannot hold: a file name that the core could not
// open.
bool ToAnsi(const std::wstring& text, std::string* ansi);

std::wstring WindowText(HWND window);
void SetItemText(HWND dialog, int id, const std::wstring& text);

// Dialog units in pixels, as the dialog manager reckons them from a font: a quarter of the
// average letter's width across, an eighth of the font's height down. The pages lay their
// controls out in them from the font they have now, so that another font (another DPI) lays
// them out anew.
struct Units {
    int x = 6;
    int y = 13;
    int Across(int units) const { return MulDiv(units, x, 4); }
    int Down(int units) const { return MulDiv(units, y, 8); }
};
// Of the font of the window's controls (its own when it has none).
Units UnitsOf(HWND window);

// A page's controls placed in the dialog units of its font, from the edges of its client area;
// once they are all placed the page is drawn anew, so that nothing stays drawn where a control
// was before.
class Layout {
public:
    explicit Layout(HWND page);
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    int width() const { return width_; }  // of the client area, in dialog units
    int height() const { return height_; }
    void Put(int id, int left, int top, int width, int height) const;
    // The driver line across the top and the status line across the bottom, where the page has
    // them.
    void PutEdges() const;
    // A list across the page, its label at `top`, its details line below it, down to the row of
    // buttons above the status line.
    void PutList(int label, int list, int top) const;

private:
    HWND page_;
    Units units_;
    int width_;
    int height_;
};

// A list view's columns, their widths in the dialog units of its page. A column that stretches
// takes its share of what the others leave of the list's width.
struct Column {
    const wchar_t* title;
    int width;
    bool stretch = false;
};
void AddColumns(HWND list, const std::vector<Column>& columns);
// The columns' widths fitted to the list's width: every column inside it, none cut off by the
// edge (a cell whose text does not fit shows it whole in its page's details line).
void FitColumns(HWND list, const std::vector<Column>& columns);
// A row's cells, each after its column's title: "Id: 137; Name: EnableFB; ...".
std::wstring RowText(HWND list, int row);
// The row's cells from the first column on, the row added at the end when `row` is the count.
void SetRow(HWND list, int row, const std::vector<std::wstring>& cells);
// The chosen row, or -1.
int ChosenRow(HWND list);
void ChooseRow(HWND list, int row);

// The common file dialog for a file to save or to open; false when the user cancelled. A name
// of any length is taken, far beyond MAX_PATH. `filter` is the dialog's list of file kinds
// ("Settings (*.json)\0*.json\0").
bool ChooseFile(HWND owner, bool save, const wchar_t* filter, const wchar_t* extension,
                std::wstring* path);

// The text on the clipboard; false when it cannot be opened.
bool CopyToClipboard(HWND owner, const std::wstring& text);

// A FILETIME (100 ns since 1601, UTC) as the local time of day, "13:04:05.120".
std::wstring ClockText(unsigned long long file_time);
unsigned long long Now();

}  // namespace tacto_panel

#endif
