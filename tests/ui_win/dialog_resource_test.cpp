// The linked dialog template read back from the resource: the dialog's and every control's fields, in order.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "text/version.h"
#include "ui/dialog/control_ids.h"

// The dialog's size, style, caption and font; every control's class, id, text, place and style.

namespace {

// Compares the resources linked into the test program with the values expected of them: the dialog
// template, the icon sizes, the version block and the manifest. For the template, a bounds-checked
// reader walks the raw bytes in layout order and fills a plain struct with one entry per control,
// which the test then compares field by field. Many fields have no fixed offset, so one read left
// out or misplaced shifts those that follow. The other tests ask Windows for their resource
// directly and share no state with the reader.
struct TemplateControl {
  std::u16string className;  // in small letters; the predefined classes by name
  int id = 0;
  std::u16string text;
  short x = 0, y = 0, width = 0, height = 0;
  DWORD style = 0;
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD extendedStyle = 0;
  short x = 0, y = 0, width = 0, height = 0;
  std::u16string caption;
  WORD pointSize = 0;
  std::u16string face;
  std::vector<TemplateControl> controls;
};

// Reads the DLGTEMPLATE layout: words, then name-or-ordinal fields, items DWORD-aligned.
struct TemplateReader {
  const std::uint8_t* base;
  std::size_t offset = 0;
  std::size_t size;

  bool ok() const { return offset <= size; }
  // A read past the end gives 0 but still moves the offset, which turns ok() false and so ends the
  // loops. With size 10 and offset 9, the result is 0 and the offset becomes 11.
  WORD word() {
    WORD value = 0;
    if (offset + 2 <= size) std::memcpy(&value, base + offset, 2);
    offset += 2;
    return value;
  }
  DWORD dword() {
    // Read in a statement of its own because C++ does not fix the order in which the operands of |
    // are evaluated. The words 0x0840 and 0x82CF give 0x82CF0840.
    const DWORD low = word();
    return low | (static_cast<DWORD>(word()) << 16);
  }
  short shortValue() { return static_cast<short>(word()); }
  std::u16string text() {
    std::u16string out;
    // The closing zero is consumed too, so the next read starts at the following field. The zero
    // that word() gives past the end also stops the loop.
    for (WORD c = word(); c != 0 && ok(); c = word()) out.push_back(static_cast<char16_t>(c));
    return out;
  }
  // A string, or 0xFFFF and an ordinal (given back as "#n").
  std::u16string nameOrOrdinal() {
    const std::size_t start = offset;
    if (word() == 0xFFFF) {
      std::u16string ordinal(1, u'#');
      ordinal.push_back(static_cast<char16_t>(word()));
      return ordinal;
    }
    // The first word was only a peek: it is the first character, or the lone zero of an empty
    // field, so text() must read it again.
    offset = start;
    return text();
  }
  // Rounds up to a multiple of 4, counted from the template's start: 42 becomes 44, and 44 stays.
  void alignToDword() { offset = (offset + 3) & ~std::size_t{3}; }
};

// Turns both spellings of a class into one, so the test need not care which of them the template
// holds: ordinal 0x80 and the name "Button" both give "button". An ordinal not listed stays as
// "#n".
std::u16string predefinedClass(const std::u16string& name) {
  if (name.size() == 2 && name[0] == u'#') {
    switch (name[1]) {
      case 0x80: return u"button";
      case 0x81: return u"edit";
      case 0x82: return u"static";
      case 0x85: return u"combobox";
      default: return name;
    }
  }
  // Class names are compared without regard to case.
  std::u16string lower = name;
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

DialogTemplate readDialogTemplate() {
  DialogTemplate result;
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(kMainDialogResource), MAKEINTRESOURCEW(5));
  // The caller gets an empty template and fails on its values instead of reading through null.
  if (found == nullptr) return result;
  TemplateReader reader{static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found))),
                        0, SizeofResource(module, found)};
  result.style = reader.dword();
  result.extendedStyle = reader.dword();
  const WORD count = reader.word();
  result.x = reader.shortValue();
  result.y = reader.shortValue();
  result.width = reader.shortValue();
  result.height = reader.shortValue();
  // Menu and class are read only to move past them, as their length varies: one word if empty, two
  // for an ordinal, the characters and a zero for a name.
  reader.nameOrOrdinal();  // menu
  reader.nameOrOrdinal();  // class
  result.caption = reader.text();
  // The font fields exist only with this style; reading them without it would take bytes of the
  // first control.
  if (result.style & DS_SETFONT) {
    result.pointSize = reader.word();
    result.face = reader.text();
  }
  for (WORD i = 0; i < count && reader.ok(); ++i) {
    reader.alignToDword();
    TemplateControl control;
    control.style = reader.dword();
    reader.dword();  // extended style
    control.x = reader.shortValue();
    control.y = reader.shortValue();
    control.width = reader.shortValue();
    control.height = reader.shortValue();
    // Cast through short so that 0xFFFF becomes the -1 that the expected table uses for labels
    // without an id of their own.
    control.id = static_cast<short>(reader.word());
    control.className = predefinedClass(reader.nameOrOrdinal());
    control.text = reader.nameOrOrdinal();
    const WORD extra = reader.word();
    reader.offset += extra;
    result.controls.push_back(control);
  }
  return result;
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kList = kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_CLIPSIBLINGS |
                        WS_TABSTOP;

// The order of the table counts: the dialog manager creates controls in template order, which is
// also the order the Tab key follows.
TEST(DialogResource, TheMainDialogTemplateIsAsDesigned) {
  const DialogTemplate dialog = readDialogTemplate();
  EXPECT_EQ(dialog.style, 0x82CF0840u);
  EXPECT_EQ(dialog.extendedStyle, 0u);
  EXPECT_EQ(dialog.width, 464);
  EXPECT_EQ(dialog.height, 368);
  EXPECT_EQ(dialog.caption, u"QVM Report - Orsen v. 1.1.0");
  EXPECT_EQ(dialog.pointSize, 9);
  EXPECT_EQ(dialog.face, u"Segoe UI");

  // The three big lists and the open positions are owner-data lists; the style cannot be added later.
  const std::vector<TemplateControl> expected = {
      {u"static", -1, u"&Plik:", 8, 9, 22, 8, kChild | SS_LEFT | WS_GROUP},
      {u"edit", 200, u"", 34, 7, 266, 14,
       kChild | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP},
      {u"button", 232, u"&Dodaj plik...", 304, 7, 60, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
      {u"button", 201, u"Prze&gl\u0105daj...", 368, 7, 88, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
      {u"static", kValueLabelId, u"&Warto\u015b\u0107 portfela [PLN]:", 8, 27, 88, 8,
       kChild | SS_LEFT | WS_GROUP},
      {u"edit", 202, u"", 100, 25, 70, 14, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
      {u"button", 203, u"P&rzelicz", 172, 25, 58, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
      {u"combobox", 204, u"", 234, 25, 80, 120,
       kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
      {u"button", 221, u"&Eksport CSV", 368, 25, 88, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
      {u"static", -1, u"&Symbol:", 8, 46, 34, 8, kChild | SS_LEFT | WS_GROUP},
      {u"edit", 230, u"", 46, 44, 200, 14, kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
      {u"button", 231, u"\u00d7", 250, 44, 20, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
      {u"button", 222, u"&Zapisz raport...", 368, 44, 88, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
      {u"systabcontrol32", 210, u"", 8, 62, 448, 276,
       kChild | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_FLATBUTTONS},
      {u"syslistview32", 211, u"", 12, 82, 440, 252, kList},
      {u"syslistview32", 215, u"", 12, 82, 440, 252, kList | LVS_OWNERDATA},
      {u"syslistview32", 212, u"", 12, 82, 440, 252, kList | LVS_OWNERDATA},
      {u"syslistview32", 213, u"", 12, 82, 440, 252, kList | LVS_OWNERDATA},
      {u"syslistview32", 216, u"", 12, 82, 440, 137, kList},
      {u"syslistview32", 218, u"", 12, 223, 440, 111, kList},
      {u"syslistview32", 217, u"", 12, 82, 440, 252, kList | LVS_OWNERDATA},
      {u"static", 220, u"Brak danych", 8, 349, 448, 16, kChild | SS_LEFT | SS_NOTIFY | WS_GROUP},
  };
  // Fatal, because the loop indexes both lists by the same i.
  ASSERT_EQ(dialog.controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TemplateControl& got = dialog.controls[i];
    const TemplateControl& want = expected[i];
    EXPECT_EQ(got.className, want.className) << "control " << i + 1;
    EXPECT_EQ(got.id, want.id) << "control " << i + 1;
    EXPECT_EQ(got.text, want.text) << "control " << i + 1;
    EXPECT_EQ(got.x, want.x) << "control " << i + 1;
    EXPECT_EQ(got.y, want.y) << "control " << i + 1;
    EXPECT_EQ(got.width, want.width) << "control " << i + 1;
    EXPECT_EQ(got.height, want.height) << "control " << i + 1;
    EXPECT_EQ(got.style, want.style) << "control " << i + 1;
  }
}

TEST(DialogResource, TheIconHoldsEverySizeFrom16To256Pixels) {
  const HMODULE module = GetModuleHandleW(nullptr);
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const HANDLE icon = LoadImageW(module, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, size, size, 0);
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info)) << size;
    BITMAP bitmap{};
    // A black-and-white icon has no colour bitmap, so its mask is measured; only the width is
    // compared, since such a mask is twice as high.
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, size);
    // GetIconInfo makes new bitmaps that the caller must delete, and an icon loaded without
    // LR_SHARED must be destroyed as well.
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    DestroyIcon(static_cast<HICON>(icon));
  }
}

// The version resource says what the project's version says, in numbers and in text.
TEST(DialogResource, TheVersionIsTheProjects) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  ASSERT_GT(size, 0u);
  std::vector<std::uint8_t> data(size);
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, data.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first: a version 1.2.3 would give 0x00010002 here and 0x00030000
  // below.
  const DWORD high = MAKELONG(TAVREN_VERSION_MINOR, TAVREN_VERSION_MAJOR);
  const DWORD low = MAKELONG(0, TAVREN_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
  for (const wchar_t* name : {L"\\StringFileInfo\\041504B0\\FileVersion",
                              L"\\StringFileInfo\\041504B0\\ProductVersion"}) {
    wchar_t* text = nullptr;
    ASSERT_TRUE(VerQueryValueW(data.data(), name, reinterpret_cast<void**>(&text), &length))
        << name;
    // wchar_t is 16 bits wide on Windows, so the text is copied unit by unit up to its closing
    // zero.
    EXPECT_EQ(std::u16string(text, text + wcslen(text)), kVersion) << name;
  }
}

TEST(DialogResource, TheManifestAsksForPerMonitorDpiCommonControls6AndLongPaths) {
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr);
  // Resource bytes need not end with a zero, so the length comes from SizeofResource.
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                             SizeofResource(module, found));
  // Looked for as plain substrings, so quotes and spacing must match exactly. The last two
  // literals join into one entry: the namespace and the value true have to stand together.
  for (const char* part : {"PerMonitorV2", "true/pm", "Microsoft.Windows.Common-Controls",
                           "version=\"6.0.0.0\"", "asInvoker", "uiAccess=\"false\"",
                           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                           "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                           "WindowsSettings\">true</longPathAware>"}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
}

}  // namespace
