#pragma once
// The resource-string manager: every caption, hint and message of the report pack, looked up
// by key. Filled from XML string tables (the built-in ones at start-up, language files *.qoc
// on request); a missing key gives the key itself, and one leading "!" of a text is never
// shown. It also holds the icon pictures of the user interface, which are made only when
// first asked for, so looking texts up never touches artwork.
#include "platform/Exceptions.h"
#include "platform/Objects.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class TBitmap;
class TImageList;
class TStream;

// A picture or data resource that the program does not hold.
using EResNotFound = ExceptionClass<Exception, "EResNotFound">;

class TqorResources {
public:
    TqorResources();
    ~TqorResources();
    TqorResources(const TqorResources&) = delete;
    TqorResources& operator=(const TqorResources&) = delete;

    // The text of a key (case ignored), or the key itself; one leading "!" removed.
    QString Get(const QString& strName) const;
    // Adds a key or replaces its text in place.
    void Add(const QString& ref, const QString& str) { AddW(ref, str); }
    void AddW(const QString& ref, const QString& str);
    // name=value lines; lines without "=", with an empty name or an empty value are skipped.
    void AddStrings(const QString& str);
    // A string table held in memory as UTF-8 bytes.
    void AddXML(const QByteArray& str);
    // A string table or language file; a missing file does nothing.
    void LoadFromFile(const QString& fileName);
    void LoadFromStream(TStream& stream);
    void Clear();
    // Copies the seventeen script-engine messages from the table into the engine.
    void UpdateVUKResources();

    int Count() const { return static_cast<int>(FValues.size()); }
    // The CodePage of the last table loaded (kept, not used).
    uint32_t CP() const { return FCP; }
    // Names of the language files beside the program ("german.qoc" gives "German"), sorted.
    const QStringList& Languages() const { return FLanguages; }
    void BuildLanguagesList();
    const QString& HelpFile() const { return FHelpFile; }
    // The help topic of a dialog ("::/Designer.htm"), or empty when it has none. No viewer
    // is opened.
    QString Help(TObject* sender) const;

    // The button picture: a grid of 16 × 16 icons, 10 to a row.
    TBitmap* Images();
    int ImgWidth() const { return FImgWidth; }
    int ImgHeight() const { return FImgHeight; }
    // Sizes `image` to one cell and copies the cell (row, column) of `Images` into it.
    void LoadImageFromResouce(TBitmap* image, int rowId, int colId);
    void LoadImageFromResouce(TBitmap* image, int index);

    // Icon lists of the designer, preview, object palette and wizards, filled from compressed
    // strips on first request.
    TImageList* MainButtonImages();
    TImageList* DisabledButtonImages() const { return FDisabledButtonImages.get(); }
    TImageList* PreviewButtonImages();
    TImageList* ObjectImages();
    TImageList* WizardImages();
    void SetButtonImages(TBitmap* images, bool clear);
    void SetPreviewButtonImages(TBitmap* images, bool clear);
    void SetObjectImages(TBitmap* images, bool clear);
    void SetWizardImages(TBitmap* images, bool clear);

private:
    TBitmap* StripBitmap(const char* resourceName);

    struct TKey {
        QString Name;
        int Index; // into FValues
    };
    // Sorted by name, case ignored: lookups are binary searches.
    std::vector<TKey> FNames;
    // Texts in the order their keys were first added; a replaced text keeps its place.
    std::vector<QString> FValues;
    std::vector<TKey>::const_iterator FindKey(QStringView name) const;
    QStringList FLanguages;
    QString FHelpFile = QStringLiteral("QOUser.chm");
    uint32_t FCP = 0;
    int FImgWidth = 16;
    int FImgHeight = 16;
    TObjectPtr<TBitmap> FImages;
    TObjectPtr<TImageList> FMainButtonImages;
    TObjectPtr<TImageList> FDisabledButtonImages;
    TObjectPtr<TImageList> FPreviewButtonImages;
    TObjectPtr<TImageList> FObjectImages;
    TObjectPtr<TImageList> FWizardImages;
    // Decoded strips, kept so that each is inflated once.
    std::map<QByteArray, TObjectPtr<TBitmap>> FStrips;
};

// The process-wide manager, made on first use.
TqorResources* qorResources();
// qorResources()->Get of the decimal key.
QString qorGet(int id);
// Frees the manager (the end of the program; tests that need a fresh table).
void qorFreeResources();

// The raw data of a named resource of the program ("BUTTONS", "DesgnButtons"...); raises
// EResNotFound for a name it does not hold.
QByteArray qorFindResourceData(const QString& name);
