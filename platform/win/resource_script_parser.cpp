#include "platform/win/resource_script_parser.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "platform/win/resource_script_lexer.h"
#include "platform/win/text_compare.h"

namespace win {
namespace {

using Kind = ResourceToken::Kind;

struct StyleWord {
    std::string_view word;
    StyleBits bits;
};

constexpr StyleWord kStyleWords[] = {
    {"GROUP", style::Group},
    {"TABSTOP", style::TabStop},
    {"DISABLED", style::Disabled},
    {"HIDDEN", style::Hidden},
    {"VISIBLE", 0},
    {"BORDER", style::Border},
    {"VSCROLL", style::VerticalScroll},
    {"HSCROLL", style::HorizontalScroll},
    {"CAPTION", style::Caption},
    {"SYSMENU", style::SystemMenu},
    {"MINIMIZEBOX", style::MinimizeBox},
    {"MAXIMIZEBOX", style::MaximizeBox},
    {"MODALFRAME", style::ModalFrame},
    {"POPUP", style::Popup},
    {"THICKFRAME", style::ThickFrame},
    {"UPPERCASE", style::UpperCase},
    {"MULTILINE", style::MultiLine},
    {"READONLY", style::ReadOnly},
    {"AUTOHSCROLL", style::AutoHorizontalScroll},
    {"SORT", style::Sort},
    {"MULTIPLESEL", style::MultipleSelection},
    {"EXTENDEDSEL", style::ExtendedSelection},
    {"USETABSTOPS", style::UseTabStops},
    {"NOTIFY", style::Notify},
    {"NOINTEGRALHEIGHT", style::NoIntegralHeight},
    {"DROPDOWNLIST", style::DropDownList},
};

// Button kinds that a CONTROL statement of class Button names in its style.
struct ButtonWord {
    std::string_view word;
    ControlKind kind;
};
constexpr ButtonWord kButtonWords[] = {
    {"PUSHBUTTON", ControlKind::PushButton},         {"DEFPUSHBUTTON", ControlKind::DefaultPushButton},
    {"CHECKBOX", ControlKind::CheckBox},             {"AUTOCHECKBOX", ControlKind::AutoCheckBox},
    {"RADIOBUTTON", ControlKind::RadioButton},       {"AUTORADIOBUTTON", ControlKind::AutoRadioButton},
    {"GROUPBOX", ControlKind::GroupBox},
};

struct ParseFailure {
    int line;
    std::string message;
};

class Parser {
public:
    Parser(std::string_view text, std::string_view fileName) : lexer_(text), fileName_(fileName) {
        Advance();
    }

    ResourceSet Run() {
        while (token_.kind != Kind::EndOfText) Statement();
        return std::move(set_);
    }

private:
    [[noreturn]] void Fail(const std::string& message) { throw ParseFailure{token_.line, message}; }
    [[noreturn]] void Expected(const std::string& what) {
        Fail("expected " + what + ", found " + DescribeToken(token_));
    }

    void Advance() {
        token_ = lexer_.Next();
        if (token_.kind == Kind::Bad) Fail(token_.text);
    }
    bool IsWord(std::string_view word) const {
        return token_.kind == Kind::Word && detail::UpperCase(token_.text) == word;
    }
    void ExpectBegin(const std::string& after) {
        if (token_.kind != Kind::Begin) Expected("BEGIN after " + after);
        Advance();
    }
    void SkipComma() {
        if (token_.kind == Kind::Comma) Advance();
    }
    void ExpectComma(const std::string& before) {
        if (token_.kind != Kind::Comma) Expected("\",\" before " + before);
        Advance();
    }
    std::int64_t Number(const std::string& what, std::int64_t low, std::int64_t high) {
        if (token_.kind != Kind::Number) Expected("a number for " + what);
        const std::int64_t value = token_.number;
        if (value < low || value > high)
            Fail(what + " " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                 std::to_string(high));
        Advance();
        return value;
    }
    std::string String(const std::string& what) {
        if (token_.kind != Kind::String) Expected("a string for " + what);
        std::string text = std::move(token_.text);
        Advance();
        return text;
    }
    ControlId Id(const std::string& what) {
        const std::int64_t value = Number(what, -1, 65535);
        return value == -1 ? NoControlId : static_cast<ControlId>(value);
    }

    void Statement() {
        if (token_.kind != Kind::Word) Expected("a resource name or STRINGTABLE");
        if (IsWord("STRINGTABLE")) {
            Advance();
            StringTable();
            return;
        }
        const std::string name = detail::UpperCase(token_.text);
        const int line = token_.line;
        Advance();
        if (token_.kind != Kind::Word) Expected("MENU, ACCELERATORS, DIALOG, BITMAP, ICON or CURSOR after " + name);
        const std::string type = detail::UpperCase(token_.text);
        Advance();
        if (type == "MENU") {
            MenuTemplate menu;
            menu.name = name;
            ExpectBegin("MENU");
            menu.items = MenuItems();
            Insert(set_.menus, name, std::move(menu), line, "menu");
        } else if (type == "ACCELERATORS") {
            Accelerators(name, line);
        } else if (type == "DIALOG") {
            Dialog(name, line);
        } else if (type == "BITMAP" || type == "ICON" || type == "CURSOR") {
            ImageResource image;
            image.name = name;
            image.kind = type == "BITMAP" ? ImageKind::Bitmap : type == "ICON" ? ImageKind::Icon : ImageKind::Cursor;
            image.fileName = String("the " + detail::UpperCase(type) + " file name");
            if (image.fileName.empty()) Fail("the file name of " + name + " is empty");
            Insert(set_.images, name, std::move(image), line, "image");
        } else {
            Fail("unknown resource type \"" + type + "\" (MENU, ACCELERATORS, DIALOG, BITMAP, ICON, CURSOR)");
        }
    }

    template <class T>
    void Insert(std::map<std::string, T>& into, const std::string& name, T value, int line, const char* what) {
        if (into.count(name)) throw ParseFailure{line, std::string("the ") + what + " " + name + " is defined twice"};
        into.emplace(name, std::move(value));
    }

    void StringTable() {
        ExpectBegin("STRINGTABLE");
        while (token_.kind != Kind::End) {
            const int line = token_.line;
            const auto id = static_cast<StringId>(Number("the string id", 0, 65535));
            SkipComma();
            std::string text = String("string " + std::to_string(id));
            if (set_.strings.count(id)) throw ParseFailure{line, "string " + std::to_string(id) + " is defined twice"};
            set_.strings.emplace(id, std::move(text));
        }
        Advance();
    }

    std::vector<MenuItemTemplate> MenuItems() {
        std::vector<MenuItemTemplate> items;
        while (token_.kind != Kind::End) {
            if (IsWord("POPUP")) {
                Advance();
                MenuItemTemplate popup;
                popup.isPopup = true;
                popup.text = String("the popup's text");
                MenuOptions(popup);
                ExpectBegin("POPUP");
                popup.popup = MenuItems();
                items.push_back(std::move(popup));
            } else if (IsWord("MENUITEM")) {
                Advance();
                MenuItemTemplate item;
                if (IsWord("SEPARATOR")) {
                    Advance();
                    item.separator = true;
                } else {
                    item.text = String("the menu item's text");
                    ExpectComma("the menu item's command");
                    item.id = static_cast<CommandId>(Number("the command", 0, 65535));
                    MenuOptions(item);
                }
                items.push_back(std::move(item));
            } else {
                Expected("POPUP, MENUITEM or END");
            }
        }
        Advance();
        return items;
    }

    void MenuOptions(MenuItemTemplate& item) {
        for (;;) {
            if (token_.kind == Kind::Comma) {
                Advance();
                continue;
            }
            if (IsWord("GRAYED")) item.state = MenuItemState::Grayed;
            else if (IsWord("INACTIVE")) item.state = MenuItemState::Disabled;
            else if (IsWord("CHECKED")) item.checked = true;
            else return;
            Advance();
        }
    }

    void Accelerators(const std::string& name, int line) {
        AcceleratorTableTemplate table;
        table.name = name;
        ExpectBegin("ACCELERATORS");
        while (token_.kind != Kind::End) {
            const int entryLine = token_.line;
            Accelerator entry;
            if (token_.kind == Kind::String) {
                const std::string text = token_.text;
                if (text.size() == 2 && text[0] == '^' && std::isalpha(static_cast<unsigned char>(text[1]))) {
                    entry.character = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])) - 'A' + 1);
                } else if (text.size() == 1) {
                    entry.character = text[0];
                } else {
                    Fail("an accelerator's key is one character or ^ and a letter, not \"" + text + "\"");
                }
                Advance();
            } else if (token_.kind == Kind::Word) {
                const auto key = ParseKeyName(token_.text);
                if (!key || key->modifiers.alt || key->modifiers.control) Fail("unknown key name \"" + token_.text + "\"");
                entry.virtualKey = true;
                entry.key = key->key;
                Advance();
            } else if (token_.kind == Kind::Number) {
                entry.character = static_cast<char>(Number("the character code", 1, 255));
            } else {
                Expected("an accelerator key or END");
            }
            ExpectComma("the accelerator's command");
            entry.command = static_cast<CommandId>(Number("the command", 0, 65535));
            while (token_.kind == Kind::Comma) {
                Advance();
                if (IsWord("ALT")) entry.alt = true;
                else if (IsWord("SHIFT")) entry.shift = true;
                else if (IsWord("CONTROL")) entry.control = true;
                else if (IsWord("VIRTKEY")) {
                    if (!entry.virtualKey) {
                        const auto key = KeyForCharacter(entry.character);
                        if (key == Key::None) Fail("VIRTKEY needs a key name, a letter or a digit");
                        entry.virtualKey = true;
                        entry.key = key;
                        entry.character = 0;
                    }
                } else if (IsWord("ASCII")) {
                    if (entry.virtualKey) Fail("ASCII cannot go with a key name");
                } else {
                    Expected("ALT, SHIFT, CONTROL, VIRTKEY or ASCII");
                }
                Advance();
            }
            if (!entry.virtualKey && (entry.shift || entry.control))
                throw ParseFailure{entryLine, "SHIFT and CONTROL go only with VIRTKEY accelerators"};
            table.entries.push_back(entry);
        }
        Advance();
        Insert(set_.accelerators, name, std::move(table), line, "accelerator table");
    }

    // One style word (not NOT) of a CONTROL statement's style.
    StyleBits OneStyleWord(const std::string& what) {
        if (IsWord("NOT")) Fail("NOT is not allowed in a CONTROL statement's style");
        const std::string word = detail::UpperCase(token_.text);
        const auto found = std::find_if(std::begin(kStyleWords), std::end(kStyleWords),
                                        [&](const StyleWord& w) { return w.word == word; });
        if (found == std::end(kStyleWords)) Fail("unknown style \"" + word + "\" for " + what);
        Advance();
        return found->bits;
    }

    StyleBits Style(const std::string& what) {
        StyleBits bits = 0;
        StyleBits removed = 0;
        for (;;) {
            bool negate = false;
            if (IsWord("NOT")) {
                negate = true;
                Advance();
            }
            if (token_.kind != Kind::Word) Expected("a style word for " + what);
            const std::string word = detail::UpperCase(token_.text);
            const auto found = std::find_if(std::begin(kStyleWords), std::end(kStyleWords),
                                            [&](const StyleWord& w) { return w.word == word; });
            if (found == std::end(kStyleWords)) Fail("unknown style \"" + word + "\" for " + what);
            (negate ? removed : bits) |= found->bits;
            Advance();
            if (token_.kind != Kind::Pipe) break;
            Advance();
        }
        return bits & ~removed;
    }

    void Dialog(const std::string& name, int line) {
        DialogTemplate dialog;
        dialog.name = name;
        dialog.sourceFile = fileName_;
        dialog.sourceLine = line;
        dialog.rect = RectFour("the dialog", true);
        for (;;) {
            if (IsWord("STYLE")) {
                Advance();
                dialog.style = Style("the dialog");
            } else if (IsWord("CAPTION")) {
                Advance();
                dialog.caption = String("the caption");
            } else if (IsWord("CLASS")) {
                Advance();
                dialog.className = String("the class name");
            } else if (IsWord("FONT")) {
                Advance();
                dialog.font.pointSize = static_cast<int>(Number("the font size", 1, 72));
                ExpectComma("the font name");
                dialog.font.face = String("the font name");
            } else {
                break;
            }
        }
        ExpectBegin("the dialog's options");
        std::set<ControlId> ids;
        while (token_.kind != Kind::End) {
            ControlTemplate control = Control();
            if (control.id != NoControlId && !ids.insert(control.id).second)
                throw ParseFailure{control.sourceLine,
                                   "control id " + std::to_string(control.id) + " is used twice in " + name};
            dialog.controls.push_back(std::move(control));
        }
        Advance();
        Insert(set_.dialogs, name, std::move(dialog), line, "dialog");
    }

    Rect RectFour(const std::string& what, bool firstWithoutComma) {
        if (!firstWithoutComma) ExpectComma("the position of " + what);
        const int x = static_cast<int>(Number("x of " + what, -4096, 4096));
        ExpectComma("y of " + what);
        const int y = static_cast<int>(Number("y of " + what, -4096, 4096));
        ExpectComma("the width of " + what);
        const int w = static_cast<int>(Number("the width of " + what, 0, 4096));
        ExpectComma("the height of " + what);
        const int h = static_cast<int>(Number("the height of " + what, 0, 4096));
        return {x, y, x + w, y + h};
    }

    StyleBits OptionalStyle(const std::string& what) {
        if (token_.kind != Kind::Comma) return 0;
        Advance();
        return Style(what);
    }

    ControlTemplate Control() {
        ControlTemplate control;
        control.sourceLine = token_.line;
        if (token_.kind != Kind::Word) Expected("a control statement or END");
        const std::string statement = detail::UpperCase(token_.text);
        Advance();
        const std::string what = statement + " of line " + std::to_string(control.sourceLine);
        auto textIdRect = [&](ControlKind kind) {
            control.kind = kind;
            control.text = String("the text of " + statement);
            ExpectComma("the id");
            control.id = Id("the control id");
            control.rect = RectFour(what, false);
            control.style = OptionalStyle(what);
        };
        auto idRect = [&](ControlKind kind) {
            control.kind = kind;
            control.id = Id("the control id");
            control.rect = RectFour(what, false);
            control.style = OptionalStyle(what);
        };
        if (statement == "LTEXT" || statement == "CTEXT" || statement == "RTEXT") {
            textIdRect(ControlKind::Static);
            control.alignment = statement == "LTEXT"   ? TextAlignment::Left
                                : statement == "CTEXT" ? TextAlignment::Center
                                                       : TextAlignment::Right;
        } else if (statement == "EDITTEXT") {
            idRect(ControlKind::Edit);
        } else if (statement == "LISTBOX") {
            idRect(ControlKind::ListBox);
        } else if (statement == "COMBOBOX") {
            idRect(ControlKind::ComboBox);
        } else if (statement == "ICON") {
            control.kind = ControlKind::Icon;
            control.text = detail::UpperCase(String("the icon name"));
            ExpectComma("the id");
            control.id = Id("the control id");
            ExpectComma("x");
            const int x = static_cast<int>(Number("x", -4096, 4096));
            ExpectComma("y");
            const int y = static_cast<int>(Number("y", -4096, 4096));
            control.rect = {x, y, x + 16, y + 16};
            if (token_.kind == Kind::Comma) {
                Advance();
                const int w = static_cast<int>(Number("the width", 0, 4096));
                ExpectComma("the height");
                const int h = static_cast<int>(Number("the height", 0, 4096));
                control.rect = {x, y, x + w, y + h};
                control.style = OptionalStyle(what);
            }
        } else if (statement == "CONTROL") {
            control.text = String("the control's text");
            ExpectComma("the id");
            control.id = Id("the control id");
            ExpectComma("the class");
            const std::string className = detail::UpperCase(String("the control's class"));
            ExpectComma("the style");
            StyleBits bits = 0;
            bool kindFound = className != "BUTTON";
            control.kind = ControlKind::PushButton;
            for (;;) {
                if (token_.kind != Kind::Word) Expected("a style word");
                const std::string word = detail::UpperCase(token_.text);
                const auto button = std::find_if(std::begin(kButtonWords), std::end(kButtonWords),
                                                 [&](const ButtonWord& b) { return b.word == word; });
                if (button != std::end(kButtonWords)) {
                    if (className != "BUTTON") Fail(word + " goes only with the class Button");
                    control.kind = button->kind;
                    kindFound = true;
                    Advance();
                } else {
                    bits |= OneStyleWord(what);
                }
                if (token_.kind != Kind::Pipe) break;
                Advance();
            }
            if (!kindFound) control.kind = ControlKind::PushButton;
            control.style = bits;
            if (className == "EDIT") control.kind = ControlKind::Edit;
            else if (className == "STATIC") control.kind = ControlKind::Static;
            else if (className == "LISTBOX") control.kind = ControlKind::ListBox;
            else if (className == "COMBOBOX") control.kind = ControlKind::ComboBox;
            else if (className == "PROGRESSBAR") control.kind = ControlKind::ProgressBar;
            else if (className != "BUTTON") Fail("unknown control class \"" + className + "\"");
            control.rect = RectFour(what, false);
        } else {
            const auto button = std::find_if(std::begin(kButtonWords), std::end(kButtonWords),
                                             [&](const ButtonWord& b) { return b.word == statement; });
            if (button == std::end(kButtonWords))
                throw ParseFailure{control.sourceLine, "unknown control statement \"" + statement + "\""};
            textIdRect(button->kind);
        }
        return control;
    }

    ResourceScriptLexer lexer_;
    std::string fileName_;
    ResourceToken token_;
    ResourceSet set_;
};

}  // namespace

std::string ResourceScriptError::Describe() const {
    return fileName + ":" + std::to_string(line) + ": " + message;
}

ResourceScriptResult ParseResourceScript(std::string_view text, std::string_view fileName) {
    ResourceScriptResult result;
    try {
        Parser parser(text, fileName);
        result.resources = parser.Run();
        result.ok = true;
    } catch (const ParseFailure& failure) {
        result.error = {std::string(fileName), failure.line, failure.message};
    }
    return result;
}

std::optional<ResourceScriptError> MergeResources(ResourceSet& into, ResourceSet from) {
    auto clash = [](const std::string& what) {
        return ResourceScriptError{"", 0, what + " is defined in two scripts"};
    };
    for (const auto& [id, text] : from.strings)
        if (into.strings.count(id)) return clash("string " + std::to_string(id));
    for (const auto& [name, menu] : from.menus)
        if (into.menus.count(name)) return clash("the menu " + name);
    for (const auto& [name, table] : from.accelerators)
        if (into.accelerators.count(name)) return clash("the accelerator table " + name);
    for (const auto& [name, dialog] : from.dialogs)
        if (into.dialogs.count(name)) return clash("the dialog " + name);
    for (const auto& [name, image] : from.images)
        if (into.images.count(name)) return clash("the image " + name);
    into.strings.merge(from.strings);
    into.menus.merge(from.menus);
    into.accelerators.merge(from.accelerators);
    into.dialogs.merge(from.dialogs);
    into.images.merge(from.images);
    return std::nullopt;
}

}  // namespace win
