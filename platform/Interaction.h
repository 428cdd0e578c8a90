#pragma once
// The interaction service: every message box, file dialog, text prompt, print, font and colour
// dialog, every URL the system opens and the text clipboard go through one replaceable
// process-wide service.
// The GUI implementation shows Qt dialogs; the headless one answers from queues that tests fill
// and records what was asked, so no test ever waits on a modal window.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QUrl;

// Modal results as the platform numbers them.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrHelp = 9;
constexpr TModalResult mrTryAgain = 10;
constexpr TModalResult mrContinue = 11;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : uint8_t {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};

// A set of dialog buttons; bit n stands for the button of ordinal n, as in the platform's sets.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons)
            FBits |= 1u << b;
    }
    static constexpr TMsgDlgButtons FromBits(uint32_t bits) {
        TMsgDlgButtons set;
        set.FBits = bits & ((1u << (mbClose + 1)) - 1);
        return set;
    }
    constexpr uint32_t Bits() const { return FBits; }
    constexpr bool Contains(TMsgDlgBtn b) const { return (FBits >> b) & 1u; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    uint32_t FBits = 0;
};

inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline constexpr TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// The modal result a button closes its dialog with.
TModalResult ModalResultOf(TMsgDlgBtn button);

struct TMessageBoxRequest {
    QString Text;
    QString Caption; // empty: the type's own caption ("Warning", "Error", ...)
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons{mbOK};
    // The button Enter presses; when it is not in `Buttons`: OK, else Yes, else the first.
    TMsgDlgBtn DefaultButton = mbOK;
    int HelpContext = 0;
};

// The button pressed when the user just confirms a box (see `DefaultButton`).
TMsgDlgBtn EffectiveDefaultButton(const TMessageBoxRequest& request);

// Options of the file dialogs, bit n for ordinal n.
enum TOpenOption : uint8_t {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing
};
using TOpenOptions = uint32_t;
constexpr TOpenOptions OpenOption(TOpenOption option) {
    return 1u << option;
}

enum class TFileDialogKind : uint8_t { Open, Save };

struct TFileDialogRequest {
    TFileDialogKind Kind = TFileDialogKind::Open;
    QString Title;
    QString Filter;      // the platform's syntax: "Text files (*.txt)|*.txt|All (*.*)|*.*"
    int FilterIndex = 1; // 1-based, as the platform counts
    QString InitialDir;
    QString DefaultExt; // with or without the leading dot
    QString FileName;   // proposed name
    TOpenOptions Options = 0;
};

struct TFileDialogResult {
    QStringList Files;   // absolute paths; one unless ofAllowMultiSelect
    int FilterIndex = 1; // 1-based index of the filter in force when the user confirmed
};

// One filter of a platform filter text in Qt's form: "Text files (*.txt)" and its patterns.
struct TFileFilter {
    QString Description;
    QStringList Patterns;
    QString QtFilter() const; // "Text files (*.txt)"
};
// Splits "A (*.a)|*.a|All (*.*)|*.*" into its filters. "*.*" becomes "*" (every file, also
// those without an extension); a trailing description without patterns is dropped.
std::vector<TFileFilter> ParseFileFilter(const QString& filter);
// The name with `defaultExt` appended when the name has no extension of its own.
QString ApplyDefaultExt(const QString& fileName, const QString& defaultExt);

enum TPrintRange : uint8_t { prAllPages, prSelection, prPageNums };

// The print target Qt offers on every system beside its printers: PDF files. Its name, as Qt's
// print dialog shows it; a dialog answer naming it prints to `OutputFileName`.
QString PdfFilePrinterName();

struct TPrintDialogData {
    QString PrinterName; // empty: the default printer
    TPrintRange PrintRange = prAllPages;
    int FromPage = 0;
    int ToPage = 0;
    int MinPage = 1;
    int MaxPage = 9999;
    int Copies = 1;
    bool Collate = false;
    // Print to file: the file the job goes to; empty for the printer.
    QString OutputFileName;
};

// A font as the font dialog edits it; the drawing layer converts from and to its TFont.
struct TFontDialogData {
    QString Family;
    double Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint32_t Color = 0xFF000000; // ARGB
};

class TInteractionService {
public:
    virtual ~TInteractionService();

    virtual TModalResult MessageBox(const TMessageBoxRequest& request) = 0;
    // True when the user confirmed; `result` is filled only then.
    virtual bool FileDialog(const TFileDialogRequest& request, TFileDialogResult& result) = 0;
    // True when the user confirmed; `value` holds the proposal and receives the answer.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    // Only web and mail addresses (http, https, mailto) are opened; false for anything else.
    virtual bool OpenURL(const QString& url) = 0;
    virtual bool PrintDialog(TPrintDialogData& data) = 0;
    virtual bool FontDialog(TFontDialogData& data) = 0;
    virtual bool ColorDialog(uint32_t& argb) = 0;
    // The text on the clipboard ("" when it holds none), and putting text there.
    virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString& text) = 0;
};

// The address as the desktop gets it when its scheme is one the system opens (http, https,
// mailto); an invalid QUrl otherwise. Blanks and other characters an address cannot hold are
// encoded.
QUrl OpenableURL(const QString& url);
// True for the URL schemes the system opens.
bool IsOpenableURL(const QString& url);

// The service in force. Until one is set: the GUI service when a widget application runs on a
// real display, the headless one otherwise (offscreen or minimal platform, no application).
TInteractionService& Interaction();
// Installs `service` (null: back to the automatic choice); returns the one it replaces.
std::unique_ptr<TInteractionService> SetInteraction(std::unique_ptr<TInteractionService> service);

// Shorthands over the service in force.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                        TMsgDlgBtn defaultButton);
void ShowMessage(const QString& text);
// The answer, or `defaultValue` when the prompt is cancelled.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
// Runs the dialog and appends the default extension to a chosen name without one.
bool ExecuteFileDialog(const TFileDialogRequest& request, TFileDialogResult& result);
bool OpenURL(const QString& url);
QString ClipboardText();
void SetClipboardText(const QString& text);

// Qt dialogs. Modal; needs a QApplication.
class TGuiInteraction : public TInteractionService {
public:
    TModalResult MessageBox(const TMessageBoxRequest& request) override;
    bool FileDialog(const TFileDialogRequest& request, TFileDialogResult& result) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    bool OpenURL(const QString& url) override;
    bool PrintDialog(TPrintDialogData& data) override;
    bool FontDialog(TFontDialogData& data) override;
    bool ColorDialog(uint32_t& argb) override;
    QString ClipboardText() override;
    void SetClipboardText(const QString& text) override;
};

// Answers from queues and records every request. With an empty queue a message box returns the
// modal result of its default button and every other dialog is cancelled. URLs are recorded,
// never opened; the answer tells whether the address is one the system would open. The
// clipboard is a string of the service's own.
class THeadlessInteraction : public TInteractionService {
public:
    enum class TRequestKind : uint8_t {
        MessageBox,
        FileDialog,
        InputQuery,
        OpenURL,
        PrintDialog,
        FontDialog,
        ColorDialog
    };
    struct TRecord {
        TRequestKind Kind;
        TMessageBoxRequest Message; // MessageBox
        TFileDialogRequest File;    // FileDialog
        QString Caption, Prompt;    // InputQuery
        QString Value;              // InputQuery: the proposal; OpenURL: the address
    };

    void QueueModalResult(TModalResult result) { FModalResults.push_back(result); }
    // An empty list cancels the dialog.
    void QueueFiles(const QStringList& files, int filterIndex = 1);
    // std::nullopt cancels the dialog.
    void QueueInput(std::optional<QString> answer) { FInputs.push_back(std::move(answer)); }
    void QueuePrint(std::optional<TPrintDialogData> answer) { FPrints.push_back(std::move(answer)); }
    void QueueFont(std::optional<TFontDialogData> answer) { FFonts.push_back(std::move(answer)); }
    void QueueColor(std::optional<uint32_t> argb) { FColors.push_back(argb); }

    const std::vector<TRecord>& Requests() const { return FRequests; }
    void ClearRequests() { FRequests.clear(); }

    TModalResult MessageBox(const TMessageBoxRequest& request) override;
    bool FileDialog(const TFileDialogRequest& request, TFileDialogResult& result) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    bool OpenURL(const QString& url) override;
    bool PrintDialog(TPrintDialogData& data) override;
    bool FontDialog(TFontDialogData& data) override;
    bool ColorDialog(uint32_t& argb) override;
    QString ClipboardText() override { return FClipboard; }
    void SetClipboardText(const QString& text) override { FClipboard = text; }

private:
    TRecord& Record(TRequestKind kind);

    std::deque<TModalResult> FModalResults;
    std::deque<TFileDialogResult> FFiles;
    std::deque<std::optional<QString>> FInputs;
    std::deque<std::optional<TPrintDialogData>> FPrints;
    std::deque<std::optional<TFontDialogData>> FFonts;
    std::deque<std::optional<uint32_t>> FColors;
    std::vector<TRecord> FRequests;
    QString FClipboard;
};

// Installs a headless service for a scope and restores the previous one afterwards (tests).
class HeadlessInteractionScope {
public:
    HeadlessInteractionScope();
    ~HeadlessInteractionScope();
    HeadlessInteractionScope(const HeadlessInteractionScope&) = delete;
    HeadlessInteractionScope& operator=(const HeadlessInteractionScope&) = delete;
    THeadlessInteraction& Service() { return *FService; }
    THeadlessInteraction* operator->() { return FService; }

private:
    THeadlessInteraction* FService;
    std::unique_ptr<TInteractionService> FPrevious;
};
