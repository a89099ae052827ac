#pragma once
// Plain values shared by every part of the form kit: colours, keys, shift
// states, modal results, dialog kinds and the small enums of the controls.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/rtl/color.hpp"
#include "platform/rtl/keys.hpp"

namespace forms {

// ---- colours: the one colour type of the kits (platform/rtl/color.hpp) ----
using rtl::TColor;
using namespace rtl::color_names;
using rtl::RGB;

// ---- small sets over enums ----
template <class E>
class Set {
public:
    constexpr Set() = default;
    constexpr Set(std::initializer_list<E> items) {
        for (E e : items) bits_ |= bit(e);
    }
    constexpr bool contains(E e) const { return (bits_ & bit(e)) != 0; }
    constexpr Set& operator+=(E e) { bits_ |= bit(e); return *this; }
    constexpr Set& operator-=(E e) { bits_ &= ~bit(e); return *this; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const Set&) const = default;

private:
    static constexpr std::uint32_t bit(E e) { return 1u << static_cast<unsigned>(e); }
    std::uint32_t bits_ = 0;
};

// ---- keys ----
using rtl::Word;
enum class TShift { Shift, Alt, Ctrl, Left, Right, Middle, Double };
using TShiftState = Set<TShift>;
constexpr TShift ssShift = TShift::Shift;
constexpr TShift ssAlt = TShift::Alt;
constexpr TShift ssCtrl = TShift::Ctrl;

// The key codes are the kits' one set (platform/rtl/keys.hpp): VK_RETURN, VK_F3 ...
using namespace rtl::key_codes;

// Menu shortcut: virtual key plus modifier bits.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
TShortCut ShortCut(Word key, TShiftState shift = {});
// "Enter", "Esc", "Insert", "Ctrl+Del", "Alt+Enter", "Ctrl+S", "Alt+F4", "F3" ...
// An unknown text gives 0 (no shortcut).
TShortCut TextToShortCut(const std::string& text);
std::string ShortCutToText(TShortCut shortcut);

// The character a key produces when nothing swallows it (0 for none).
char32_t CharOfKey(Word key, TShiftState shift);

// The accelerator of a caption ("&Gravar" gives 'g', lower case; "&&" is a
// plain ampersand), 0 when it has none.
char32_t AcceleratorOf(const std::string& caption);
// The caption as shown, without the accelerator marks ("&&" shows one "&").
std::string StripAccelerator(const std::string& caption);

// ---- modal results and dialogs ----
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
std::string ModalResultName(TModalResult result);

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using enum TMsgDlgBtn;
using TMsgDlgButtons = Set<TMsgDlgBtn>;
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
TModalResult ModalResultOf(TMsgDlgBtn button);
std::string MsgDlgTypeName(TMsgDlgType type);
std::string ButtonsText(TMsgDlgButtons buttons);  // "Yes/No/Cancel"

// MessageBox flags and results (the numeric values of the platform API).
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONERROR = MB_ICONHAND;
constexpr int MB_ICONSTOP = MB_ICONHAND;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// ---- cursors ----
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSQLWait = -17;

// ---- form and control enums ----
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TFormBorderStyle;
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using enum TBorderIcon;
using TBorderIcons = Set<TBorderIcon>;
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
using enum TWindowState;
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
using enum TPosition;
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
using enum TFormStyle;
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;
// The parent's edges a control keeps its distance to when the parent is
// resized; a control of no Align is anchored left and top by default.
enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using enum TAnchorKind;
using TAnchors = Set<TAnchorKind>;
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
using enum TEditCharCase;
enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };
using enum TComboBoxStyle;
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;
enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
constexpr TFontStyle fsBold = TFontStyle::fsBold;
constexpr TFontStyle fsItalic = TFontStyle::fsItalic;
constexpr TFontStyle fsUnderline = TFontStyle::fsUnderline;
constexpr TFontStyle fsStrikeOut = TFontStyle::fsStrikeOut;

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;
    TColor Color = clWindowText;
    TFontStyles Style;
    bool operator==(const TFont&) const = default;
};

}  // namespace forms
