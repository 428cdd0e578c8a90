/*
 * Sends message boxes, input prompts, file, print, font and colour dialogs, URL opening and
 * clipboard access through one TInteractionService, chosen on each call: an installed one first,
 * otherwise a GUI service on a real display, otherwise a headless one. The free functions build
 * the requests and forward them. THeadlessInteraction records every request and answers from
 * queues filled in advance, and with nothing queued it falls back to a default answer or cancels.
 * HeadlessInteractionScope installs a fresh headless service and puts the previous one back when
 * destroyed. The remaining functions convert file filters, add default extensions and check URLs.
 */
#include "platform/Interaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>
#include <utility>

TInteractionService::~TInteractionService() = default;

TModalResult ModalResultOf(TMsgDlgBtn button) {
    static constexpr TModalResult results[] = {mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                               mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrHelp,  mrClose};
    // The table is indexed by the button's value, so its entries must follow the enum order up to
    // mbClose. Any larger value gives mrNone.
    return button <= mbClose ? results[button] : mrNone;
}

TMsgDlgBtn EffectiveDefaultButton(const TMessageBoxRequest& request) {
    // An empty set counts as a lone OK button. After that the choice is the requested button if
    // present, then OK, then Yes, then the lowest-valued button in the set.
    const TMsgDlgButtons buttons = request.Buttons.IsEmpty() ? TMsgDlgButtons{mbOK} : request.Buttons;
    if (buttons.Contains(request.DefaultButton)) return request.DefaultButton;
    if (buttons.Contains(mbOK)) return mbOK;
    if (buttons.Contains(mbYes)) return mbYes;
    for (int b = mbYes; b <= mbClose; ++b)
        if (buttons.Contains(TMsgDlgBtn(b))) return TMsgDlgBtn(b);
    return mbOK;
}

QString TFileFilter::QtFilter() const {
    const QString patterns = Patterns.join(u' ');
    if (Description.isEmpty()) return patterns;
    // For example, "Text files (*.txt *.log)"; with no description only the patterns are returned.
    return Description + QStringLiteral(" (") + patterns + u')';
}

std::vector<TFileFilter> ParseFileFilter(const QString& filter) {
    // A description usually repeats its patterns in parentheses; Qt wants them there exactly
    // once, so the description's own group is replaced by the real patterns.
    static const QRegularExpression trailingGroup(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    std::vector<TFileFilter> filters;
    const QStringList parts = filter.split(u'|');
    // Parts pair up as description then patterns, and an unpaired last part is dropped. "Text
    // (*.txt)|*.txt;*.log|All|*.*" gives "Text" with *.txt and *.log, and "All" with *.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        TFileFilter f;
        f.Description = parts[i];
        f.Description.remove(trailingGroup);
        f.Description = f.Description.trimmed();
        for (QString pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
            if (!pattern.isEmpty()) f.Patterns << pattern;
        }
        // A filter whose patterns are all blank still matches every file.
        if (f.Patterns.isEmpty()) f.Patterns << QStringLiteral("*");
        filters.push_back(std::move(f));
    }
    return filters;
}

QString ApplyDefaultExt(const QString& fileName, const QString& defaultExt) {
    QString ext = defaultExt.trimmed();
    if (ext.startsWith(u'.')) ext.remove(0, 1);
    // Nothing is added when the name already has a suffix: "a.pdf" stays as it is. "report"
    // becomes "report.txt", and "report.", whose suffix is empty, becomes "report.txt" without a
    // second dot.
    if (ext.isEmpty() || fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) return fileName;
    return fileName.endsWith(u'.') ? fileName + ext : fileName + u'.' + ext;
}

QString PdfFilePrinterName() {
    // Qt's own text, so that the list of printers and Qt's print dialog agree in any language.
    return QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
}

QUrl OpenableURL(const QString& url) {
    // Tolerant: a link made from data may hold blanks ("?q=Costa Rica"); they are encoded.
    const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = parsed.scheme();
    // Only mailto with a non-empty path, or http and https with a host, are accepted. Anything
    // else returns an empty QUrl, which IsOpenableURL sees as invalid.
    const bool openable =
        parsed.isValid() && (scheme == QLatin1String("mailto")
                                 ? !parsed.path().isEmpty()
                                 : (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                                       !parsed.host().isEmpty());
    return openable ? parsed : QUrl();
}

bool IsOpenableURL(const QString& url) {
    return OpenableURL(url).isValid();
}

// ---- the service in force

namespace {

std::unique_ptr<TInteractionService>& Installed() {
    // It stays null until SetInteraction installs a service, and while it is null the automatic
    // choice applies.
    static std::unique_ptr<TInteractionService> service;
    return service;
}

bool RunsOnRealDisplay() {
    // A process with only a QCoreApplication, or a GUI application without widgets, counts as
    // headless, and so do the offscreen and minimal platforms.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    if (!QCoreApplication::instance()->inherits("QApplication")) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

TInteractionService& Interaction() {
    // Checked on every call, so a service installed later takes effect at once. The fallback
    // services are built on first use and then kept.
    if (Installed()) return *Installed();
    if (RunsOnRealDisplay()) {
        static TGuiInteraction gui;
        return gui;
    }
    static THeadlessInteraction headless;
    return headless;
}

std::unique_ptr<TInteractionService> SetInteraction(std::unique_ptr<TInteractionService> service) {
    // The previous service is returned so the caller can put it back; passing null goes back to
    // the automatic choice.
    return std::exchange(Installed(), std::move(service));
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
    return MessageDlg(text, type, buttons, helpContext, mbOK);
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                        TMsgDlgBtn defaultButton) {
    TMessageBoxRequest request;
    request.Text = text;
    request.Type = type;
    request.Buttons = buttons;
    request.HelpContext = helpContext;
    request.DefaultButton = defaultButton;
    return Interaction().MessageBox(request);
}

void ShowMessage(const QString& text) {
    MessageDlg(text, mtCustom, {mbOK});
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    // A copy is passed, so a cancelled prompt returns the default even if the service changed the
    // copy.
    QString value = defaultValue;
    return Interaction().InputQuery(caption, prompt, value) ? value : defaultValue;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
    return Interaction().InputQuery(caption, prompt, value);
}

bool ExecuteFileDialog(const TFileDialogRequest& request, TFileDialogResult& result) {
    TFileDialogResult answer;
    // On cancel or an empty selection `result` is left untouched. Otherwise each chosen file gets
    // the request's default extension.
    if (!Interaction().FileDialog(request, answer) || answer.Files.isEmpty()) return false;
    for (QString& file : answer.Files)
        file = ApplyDefaultExt(file, request.DefaultExt);
    result = std::move(answer);
    return true;
}

bool OpenURL(const QString& url) {
    return Interaction().OpenURL(url);
}

QString ClipboardText() {
    return Interaction().ClipboardText();
}

void SetClipboardText(const QString& text) {
    Interaction().SetClipboardText(text);
}

// ---- headless

THeadlessInteraction::TRecord& THeadlessInteraction::Record(TRequestKind kind) {
    FRequests.push_back(TRecord{kind, {}, {}, {}, {}, {}});
    return FRequests.back();
}

namespace {

// Takes the next answer: false when none is queued or it cancels; `out` is set otherwise.
template <typename T>
bool PopAnswer(std::deque<std::optional<T>>& queue, T& out) {
    if (queue.empty()) return false;
    // A queued nullopt stands for a cancel. Either way that answer is used up.
    const bool accepted = queue.front().has_value();
    if (accepted) out = *queue.front();
    queue.pop_front();
    return accepted;
}

} // namespace

void THeadlessInteraction::QueueFiles(const QStringList& files, int filterIndex) {
    FFiles.push_back(TFileDialogResult{files, filterIndex});
}

TModalResult THeadlessInteraction::MessageBox(const TMessageBoxRequest& request) {
    Record(TRequestKind::MessageBox).Message = request;
    // With nothing queued the box answers as if its default button were pressed: buttons {mbYes,
    // mbNo} with default mbNo give mrNo.
    if (FModalResults.empty()) return ModalResultOf(EffectiveDefaultButton(request));
    const TModalResult result = FModalResults.front();
    FModalResults.pop_front();
    return result;
}

bool THeadlessInteraction::FileDialog(const TFileDialogRequest& request, TFileDialogResult& result) {
    Record(TRequestKind::FileDialog).File = request;
    if (FFiles.empty()) return false;
    TFileDialogResult answer = std::move(FFiles.front());
    FFiles.pop_front();
    // A queued answer with no files is used up and counts as a cancel.
    if (answer.Files.isEmpty()) return false;
    result = std::move(answer);
    return true;
}

bool THeadlessInteraction::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    TRecord& record = Record(TRequestKind::InputQuery);
    record.Caption = caption;
    record.Prompt = prompt;
    // The value is recorded before PopAnswer may overwrite it, so the record holds what the caller
    // passed in.
    record.Value = value;
    return PopAnswer(FInputs, value);
}

bool THeadlessInteraction::OpenURL(const QString& url) {
    Record(TRequestKind::OpenURL).Value = url;
    // Nothing is opened. The result only reports whether OpenableURL accepts the link.
    return IsOpenableURL(url);
}

bool THeadlessInteraction::PrintDialog(TPrintDialogData& data) {
    Record(TRequestKind::PrintDialog);
    return PopAnswer(FPrints, data);
}

bool THeadlessInteraction::FontDialog(TFontDialogData& data) {
    Record(TRequestKind::FontDialog);
    return PopAnswer(FFonts, data);
}

bool THeadlessInteraction::ColorDialog(uint32_t& argb) {
    Record(TRequestKind::ColorDialog);
    return PopAnswer(FColors, argb);
}

HeadlessInteractionScope::HeadlessInteractionScope() {
    auto service = std::make_unique<THeadlessInteraction>();
    // FService points at the service now owned by the installed slot. The destructor reinstates
    // the previous service and destroys this one, so FService must not be used after the scope
    // ends.
    FService = service.get();
    FPrevious = SetInteraction(std::move(service));
}

HeadlessInteractionScope::~HeadlessInteractionScope() {
    SetInteraction(std::move(FPrevious));
}
