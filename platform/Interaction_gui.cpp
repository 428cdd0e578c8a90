// The interaction service over Qt's dialogs.
#include "platform/Interaction.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>
#include <utility>
#include <vector>

namespace {

// Qt's active window, or null when none is active; the dialogs then open without a parent.
QWidget* DialogParent() {
    return QApplication::activeWindow();
}

// Default caption for a message box whose Caption is empty; mtCustom uses the application's name.
QString TypeCaption(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirm");
    case mtCustom:
        break;
    }
    return QCoreApplication::applicationName();
}

// mtCustom shows no icon.
QMessageBox::Icon TypeIcon(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

// The table follows the order of TMsgDlgBtn, so standard[button] is that button's Qt counterpart.
// mbAll has no standard Qt button: its slot holds NoButton, and it is added as an accepting push
// button labelled "&All".
QAbstractButton* AddButton(QMessageBox& box, TMsgDlgBtn button) {
    static constexpr QMessageBox::StandardButton standard[] = {
        QMessageBox::Yes,     QMessageBox::No,       QMessageBox::Ok,     QMessageBox::Cancel,
        QMessageBox::Abort,   QMessageBox::Retry,    QMessageBox::Ignore, QMessageBox::NoButton,
        QMessageBox::NoToAll, QMessageBox::YesToAll, QMessageBox::Help,   QMessageBox::Close};
    if (button == mbAll) return box.addButton(QObject::tr("&All"), QMessageBox::AcceptRole);
    return box.addButton(standard[button]);
}

// The button that Escape and closing the window stand for.
TMsgDlgBtn EscapeButton(TMsgDlgButtons buttons) {
    // Escape picks the first of Cancel, No, Close and OK present in the set. For a Yes/No box, for
    // example, it picks No.
    for (TMsgDlgBtn b : {mbCancel, mbNo, mbClose, mbOK})
        if (buttons.Contains(b)) return b;
    return mbCancel;
}

} // namespace

TModalResult TGuiInteraction::MessageBox(const TMessageBoxRequest& request) {
    // An empty button set still shows OK, so the user always has something to press.
    const TMsgDlgButtons buttons = request.Buttons.IsEmpty() ? TMsgDlgButtons{mbOK} : request.Buttons;
    QMessageBox box(TypeIcon(request.Type),
                    request.Caption.isEmpty() ? TypeCaption(request.Type) : request.Caption, request.Text,
                    QMessageBox::NoButton, DialogParent());
    const TMsgDlgBtn defaultButton = EffectiveDefaultButton(request);
    const TMsgDlgBtn escapeButton = EscapeButton(buttons);
    std::vector<std::pair<QAbstractButton*, TMsgDlgBtn>> made;
    // Buttons are added in ordinal order. Each widget is paired with its TMsgDlgBtn so the clicked
    // widget can be mapped back to a modal result.
    for (int b = mbYes; b <= mbClose; ++b) {
        if (!buttons.Contains(TMsgDlgBtn(b))) continue;
        QAbstractButton* widget = AddButton(box, TMsgDlgBtn(b));
        made.emplace_back(widget, TMsgDlgBtn(b));
        // Only a push button can be a Qt default, hence the cast.
        if (TMsgDlgBtn(b) == defaultButton)
            if (auto* push = qobject_cast<QPushButton*>(widget)) box.setDefaultButton(push);
        if (TMsgDlgBtn(b) == escapeButton) box.setEscapeButton(widget);
    }
    box.exec();
    // A box closed without any matched button answers mrCancel.
    for (const auto& [widget, button] : made)
        if (widget == box.clickedButton()) return ModalResultOf(button);
    return mrCancel;
}

bool TGuiInteraction::FileDialog(const TFileDialogRequest& request, TFileDialogResult& result) {
    const bool save = request.Kind == TFileDialogKind::Save;
    // Tests one bit of request.Options, e.g. ofAllowMultiSelect is bit 6, value 64.
    auto has = [&](TOpenOption o) { return (request.Options & OpenOption(o)) != 0; };
    QFileDialog dialog(DialogParent(), request.Title, request.InitialDir);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save dialogs always accept any name. An Open dialog needs an existing file only with
    // ofFileMustExist or ofAllowMultiSelect, and several files only with ofAllowMultiSelect.
    if (save || !(has(ofFileMustExist) || has(ofAllowMultiSelect)))
        dialog.setFileMode(QFileDialog::AnyFile);
    else
        dialog.setFileMode(has(ofAllowMultiSelect) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // Qt confirms overwriting by default; here it does so only when ofOverwritePrompt is set.
    if (save && !has(ofOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);

    QStringList nameFilters;
    for (const TFileFilter& f : ParseFileFilter(request.Filter))
        nameFilters << f.QtFilter();
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // A FilterIndex outside the filters falls back to the first. With two filters, FilterIndex
        // 3 selects filter 1.
        const int index =
            request.FilterIndex >= 1 && request.FilterIndex <= nameFilters.size() ? request.FilterIndex : 1;
        dialog.selectNameFilter(nameFilters[index - 1]);
    }
    QString ext = request.DefaultExt;
    // The dot is stripped so that "txt" and ".txt" give the same suffix.
    if (ext.startsWith(u'.')) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    result.Files = dialog.selectedFiles();
    // indexOf returns -1 for an unknown filter, and also when there were no filters; that turns
    // into 0 and is raised to 1.
    result.FilterIndex = std::max<int>(1, nameFilters.indexOf(dialog.selectedNameFilter()) + 1);
    return true;
}

// On cancel `value` keeps the proposal.
bool TGuiInteraction::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(DialogParent(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok) value = text;
    return ok;
}

bool TGuiInteraction::OpenURL(const QString& url) {
    // Only web and mail addresses: a template or script must not start local programs or files.
    const QUrl address = OpenableURL(url);
    // An address outside http, https and mailto is refused before the desktop is asked.
    return address.isValid() && QDesktopServices::openUrl(address);
}

bool TGuiInteraction::PrintDialog(TPrintDialogData& data) {
    // The request is copied into a QPrinter, the dialog edits that printer, and the settings are
    // read back only when the user accepts.
    QPrinter printer;
    if (data.PrinterName == PdfFilePrinterName() || !data.OutputFileName.isEmpty()) {
        // Qt's dialog shows its file target for a printer that writes PDF.
        printer.setOutputFormat(QPrinter::PdfFormat);
        // An empty name would turn the printer back to the system's: Qt's dialog proposes one.
        if (!data.OutputFileName.isEmpty()) printer.setOutputFileName(data.OutputFileName);
    } else if (!data.PrinterName.isEmpty()) {
        printer.setPrinterName(data.PrinterName);
    }
    // A copy count below 1 is sent as 1.
    printer.setCopyCount(std::max(1, data.Copies));
    printer.setCollateCopies(data.Collate);
    printer.setFromTo(data.FromPage, data.ToPage);
    printer.setPrintRange(data.PrintRange == prPageNums    ? QPrinter::PageRange
                          : data.PrintRange == prSelection ? QPrinter::Selection
                                                           : QPrinter::AllPages);
    QPrintDialog dialog(&printer, DialogParent());
    dialog.setMinMax(data.MinPage, data.MaxPage);
    // Lets the user choose a page range; min and max bound it.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted) return false;
    // A PDF printer means the file target. Reporting PdfFilePrinterName lets the next call pick
    // the file target again through the first branch above.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    data.PrinterName = toFile ? PdfFilePrinterName() : printer.printerName();
    data.Copies = printer.copyCount();
    data.Collate = printer.collateCopies();
    data.OutputFileName = printer.outputFileName();
    data.FromPage = printer.fromPage();
    data.ToPage = printer.toPage();
    data.PrintRange = printer.printRange() == QPrinter::PageRange   ? prPageNums
                      : printer.printRange() == QPrinter::Selection ? prSelection
                                                                    : prAllPages;
    return true;
}

bool TGuiInteraction::FontDialog(TFontDialogData& data) {
    // A Size of 0 or less keeps Qt's default size. Color is neither shown nor changed.
    QFont initial(data.Family);
    if (data.Size > 0) initial.setPointSizeF(data.Size);
    initial.setBold(data.Bold);
    initial.setItalic(data.Italic);
    initial.setUnderline(data.Underline);
    initial.setStrikeOut(data.StrikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, DialogParent());
    if (!ok) return false;
    data.Family = chosen.family();
    data.Size = chosen.pointSizeF();
    data.Bold = chosen.bold();
    data.Italic = chosen.italic();
    data.Underline = chosen.underline();
    data.StrikeOut = chosen.strikeOut();
    return true;
}

bool TGuiInteraction::ColorDialog(uint32_t& argb) {
    // QColor::fromRgba reads the same 0xAARRGGBB layout as `argb`. With the alpha channel shown,
    // transparency survives the round trip.
    const QColor chosen = QColorDialog::getColor(QColor::fromRgba(argb), DialogParent(), QString(),
                                                 QColorDialog::ShowAlphaChannel);
    // Qt returns an invalid colour when the dialog is cancelled, so `argb` stays unchanged.
    if (!chosen.isValid()) return false;
    argb = chosen.rgba();
    return true;
}

QString TGuiInteraction::ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

void TGuiInteraction::SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
