// TqorDesignerForm: what a designer leaves to the next one in the user's settings file (the
// report's ini file): its options, the place of its window and of its docks, its recent files.
#include "designer/qorDesgn.h"

#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_docks.h"
#include "designer/vuk_synmemo.h"
#include "platform/IniFiles.h"
#include "report/qorClass.h"
#include "script/vuk_iinirtti.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// The preview's page settings dialog reads the designer's unit from this section too.
const QString Section = QStringLiteral("Form.TqorDesignerForm");
const QString RecentSection = QStringLiteral("Form.TqorDesignerForm.RecentFiles");

// Reads of one section that fall back to the default for a missing or absurd value, or when
// there is no file to read (the fixed defaults are asked for).
class TSettingsReader {
public:
    explicit TSettingsReader(const TCustomIniFile* settings) : FSettings(settings) {}

    bool Flag(const char* key, bool defaultValue) const {
        return FSettings ? FSettings->ReadBool(Section, Key(key), defaultValue) : defaultValue;
    }
    int Integer(const char* key, int defaultValue, int low, int high) const {
        const int value = FSettings ? FSettings->ReadInteger(Section, Key(key), defaultValue) : defaultValue;
        return value >= low && value <= high ? value : defaultValue;
    }
    // Grid steps: above 0, as their setters keep them.
    long double Step(const char* key, long double defaultValue) const {
        const double value =
            FSettings ? FSettings->ReadFloat(Section, Key(key), double(defaultValue)) : double(defaultValue);
        return std::isfinite(value) && value > 0 && value <= 1000 ? value : defaultValue;
    }
    QString Text(const char* key, const QString& defaultValue) const {
        return FSettings ? FSettings->ReadString(Section, Key(key), defaultValue) : defaultValue;
    }
    TAlphaColor Color(const char* key, TAlphaColor defaultValue) const {
        return FSettings ? TAlphaColor(FSettings->ReadInteger(Section, Key(key), int32_t(defaultValue)))
                         : defaultValue;
    }
    bool Has(const char* key) const { return FSettings && FSettings->ValueExists(Section, Key(key)); }

private:
    static QString Key(const char* key) { return QString::fromLatin1(key); }
    const TCustomIniFile* FSettings;
};

} // namespace

TObjectPtr<TCustomIniFile> TqorDesignerForm::OpenSettings() const {
    if (!Report) return nullptr;
    try {
        return TObjectPtr<TCustomIniFile>(Report->GetIniFile());
    } catch (const std::exception&) {
        // An unreadable settings file starts the designer with its defaults.
        return nullptr;
    }
}

void TqorDesignerForm::RestoreState(bool restoreDefault, bool restoreMainForm) {
    const TObjectPtr<TCustomIniFile> settings = restoreDefault ? nullptr : OpenSettings();
    if (restoreMainForm) {
        RestoreWindowPlace(settings.get());
        TqorDesignerDocks::RestorePlaces(*this, settings.get(), Section);
        return;
    }
    RestoreOptions(settings.get());
    // A count beyond what the menu holds is not the designer's own: the list stays empty.
    if (settings && settings->ReadInteger(RecentSection, QStringLiteral("Count"), 0) <= MaxRecentFiles) {
        vukReadTStrings(*settings, RecentSection, *FRecentFiles, true);
        for (int i = FRecentFiles->Count() - 1; i >= 0; --i)
            if (FRecentFiles->Get(i).trimmed().isEmpty()) FRecentFiles->Delete(i);
    }
}

void TqorDesignerForm::RestoreOptions(const TCustomIniFile* settings) {
    const TSettingsReader read(settings);
    SetScale(1);
    SetShowGrid(read.Flag("ShowGrid", true));
    SetGridAlign(read.Flag("GridAlign", true));
    SetShowRulers(read.Flag("ShowRulers", true));
    SetShowGuides(read.Flag("ShowGuides", true));
    FGridSize1 = read.Step("GridSize1", 0.1L);
    FGridSize2 = read.Step("GridSize2", 0.1L);
    FGridSize3 = read.Step("GridSize3", 4);
    FGridSize4 = read.Step("GridSize4", 4);
    // The unit of report pages: characters belong to dot-matrix pages only.
    SetUnits(TqorDesignerUnits(read.Integer("Units", duCM, duCM, duPixels)));
    FWorkspace->SetShowBandCaptions(read.Flag("ShowBandCaptions", true));
    FOldUnits = FUnits;
    SetWorkspaceColor(read.Color("WorkspaceColor", 0xFFFFFFFF));
    // The tool windows keep their own colour until one was chosen.
    if (read.Has("ToolsColor")) SetToolsColor(read.Color("ToolsColor", FToolsColor));
    FEditAfterInsert = read.Flag("EditAfterInsert", false);
    FDropFields = read.Flag("DropFields", true);
    FWorkspace->Logic().SetFreeBandsPlacement(read.Flag("FreeBandsPlacement", false));
    FWorkspace->Logic().SetGapBetweenBands(read.Integer("GapBetweenBands", 0, 0, 1000));
    FWorkspace->SetGridLCD(read.Flag("LCDGrid", false));
    MemoFontName = read.Text("MemoFontName", QString());
    MemoFontSize = read.Integer("MemoFontSize", 0, 0, 1000);
    UseObjectFont = read.Flag("UseObjectFont", false);
    const TObjectPtr<TvukFontSettings> code(Construct<TvukFontSettings>());
    TFont* font = FCodeWindow->FontSettings()->Font();
    font->SetFamily(read.Text("CodeFontName", code->Font()->Family()));
    font->SetSize(float(read.Integer("CodeFontSize", int(code->Font()->Size()), 1, 1000)));
}

void TqorDesignerForm::RestoreWindowPlace(const TCustomIniFile* settings) {
    const TSettingsReader read(settings);
    if (!read.Has("Width")) return;
    const QRect place(read.Integer("Left", Left(), -10000, 10000), read.Integer("Top", Top(), -10000, 10000),
                      read.Integer("Width", Width(), 200, 10000),
                      read.Integer("Height", Height(), 150, 10000));
    SetBounds(place.x(), place.y(), place.width(), place.height());
    // A place on no screen (one unplugged since) gives way to the centre of the screen.
    if (WindowWorkArea(place).contains(place.center())) SetPosition(poDesigned);
    // A size kept on a larger screen, or at a smaller scale, shrinks to this one.
    KeepOnScreen();
    if (read.Flag("Maximized", false)) SetWindowState(wsMaximized);
}

void TqorDesignerForm::SaveState() {
    const TObjectPtr<TCustomIniFile> settings = OpenSettings();
    if (!settings) return;
    auto flag = [&](const char* key, bool value) {
        settings->WriteBool(Section, QString::fromLatin1(key), value);
    };
    auto integer = [&](const char* key, int64_t value) {
        settings->WriteInteger(Section, QString::fromLatin1(key), int32_t(value));
    };
    auto number = [&](const char* key, long double value) {
        settings->WriteFloat(Section, QString::fromLatin1(key), double(value));
    };
    auto text = [&](const char* key, const QString& value) {
        settings->WriteString(Section, QString::fromLatin1(key), value);
    };
    try {
        flag("ShowGrid", FShowGrid);
        flag("GridAlign", FGridAlign);
        flag("ShowRulers", FShowRulers);
        flag("ShowGuides", FShowGuides);
        number("GridSize1", FGridSize1);
        number("GridSize2", FGridSize2);
        number("GridSize3", FGridSize3);
        number("GridSize4", FGridSize4);
        integer("Units", FOldUnits);
        flag("ShowBandCaptions", FWorkspace->Logic().ShowBandCaptions());
        integer("WorkspaceColor", FWorkspaceColor);
        integer("ToolsColor", FToolsColor);
        flag("EditAfterInsert", FEditAfterInsert);
        flag("DropFields", FDropFields);
        flag("FreeBandsPlacement", FWorkspace->Logic().FreeBandsPlacement());
        integer("GapBetweenBands", FWorkspace->Logic().GapBetweenBands());
        flag("LCDGrid", FWorkspace->GridLCD());
        text("MemoFontName", MemoFontName);
        integer("MemoFontSize", MemoFontSize);
        flag("UseObjectFont", UseObjectFont);
        const TFont* code = FCodeWindow->FontSettings()->Font();
        text("CodeFontName", code->Family());
        integer("CodeFontSize", std::lround(code->Size()));

        // A maximized window comes back maximized, over the place it had before.
        const bool maximized = WindowState() == wsMaximized;
        const QRect normal = Widget()->normalGeometry();
        const QRect place = maximized && normal.isValid() ? normal : QRect(Left(), Top(), Width(), Height());
        integer("Left", place.x());
        integer("Top", place.y());
        integer("Width", place.width());
        integer("Height", place.height());
        flag("Maximized", maximized);
        TqorDesignerDocks::SavePlaces(*this, *settings, Section);
        vukWriteTStrings(*settings, RecentSection, *FRecentFiles, true);
        settings->UpdateFile();
    } catch (const std::exception&) {
        // Settings that cannot be written are no reason to keep the window open.
    }
}
