#pragma once
// Free routines shared by the modules of the report pack: the common error handler and the
// message boxes, numbers as text with either decimal separator, page-number lists, CRC-32 and
// hexadecimal text of binary data, separated text, the matcher of expression delimiters,
// float rectangles with overlap tests, and the folders the report pack works in.
#include "platform/Interaction.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class TBitmap;
class TCollection;
class TCollectionItem;
class TComponent;
class TImageList;
class TReader;
class TStream;
class TStrings;
class TWriter;
class TqorComponent;   // report/qorClass.h
enum class TTextAlign; // platform/CanvasTypes.h

// How a report reports the errors it collected (the report's `EngineOptions.NewSilentMode`).
enum TqorSilentMode : uint8_t { simMessageBoxes, simSilent, simReThrow };

// Horizontal and vertical alignment of text in report objects.
enum TqorHAlign : uint8_t { haLeft, haRight, haCenter, haBlock };
enum TqorVAlign : uint8_t { vaTop, vaBottom, vaCenter };

// Reports one error text: a message box (`simMessageBoxes`), nothing (`simSilent`), or an
// Exception carrying the text (`simReThrow`). The report's own overload passes its
// `EngineOptions.NewSilentMode`.
void qorCommonErrorHandler(TqorSilentMode mode, const QString& text);
// Modal boxes through the interaction service: error and information with OK, confirmation
// with the given buttons (its modal result is returned).
void qorErrorMsg(const QString& text);
void qorInfoMsg(const QString& text);
TModalResult qorConfirmMsg(const QString& text, TMsgDlgButtons buttons);

// Global components: the application's forms and data modules, found by name. The application
// (or its forms layer) installs the lookup; without one nothing is global. Returns the lookup it
// replaces.
using TqorGlobalComponentLookup = std::function<TComponent*(const QString& name)>;
TqorGlobalComponentLookup qorSetGlobalComponentLookup(TqorGlobalComponentLookup lookup);
TComponent* qorFindGlobalComponent(const QString& name);

// The component a stored reference names: "Name" among the components of `owner` (and, when
// `owner` is a report, of the report's own owner), or "Form.Name" / "Form.Sub.Name" inside a
// global component. nullptr when there is none; a failing lookup raises EClassNotFound
// "Missing <name>".
TComponent* qorFindComponent(TComponent* owner, const QString& name);
// The name under which a reference from `root` to `c` is stored: `c`'s name when `c` has no
// owner or belongs to `root` (or to the owner of `root` when `root` is a report), "Form.Name"
// when `c` belongs to a global component, else "".
QString qorGetFullName(TComponent* root, TComponent* c);

// What the collection routines need of the report object that stores a collection in its
// property data: its writing flag and the serializer's attribute text of an item, made and
// applied. The report core implements it over its components and the object serializer.
class TqorCollectionOwner {
public:
    virtual ~TqorCollectionOwner();
    // The owner is being written as XML.
    virtual bool IsWriting() const = 0;
    // The attribute text of `item`: its non-default published properties, no ancestor.
    virtual QString ItemToXML(TCollectionItem* item) = 0;
    // Applies an attribute text to a new `item` of the collection.
    virtual void XMLToItem(TCollectionItem* item, const QString& text) = 0;
};

// A collection in the property data of a template. While the owner is written as XML: a list
// with one list per item holding the item's attribute text (the end markers are written also
// when an item fails); otherwise the platform's collection form.
void qorWriteCollection(TCollection* collection, TWriter& writer, TqorCollectionOwner& owner);
// Reads either form back. The platform's form has the 8-bit text of its items' string and
// variant properties decoded (a character 1 and a character c stand for c + 128). Malformed
// data raises EReadError; the items read before stay.
void qorReadCollection(TCollection* collection, TReader& reader, TqorCollectionOwner& owner);

// Text to number with either "," or "." as the decimal separator and blanks ignored: "1,5",
// "1.5" and "1 .5" are all one and a half. Raises EConvertError for anything else (a text with
// both separators included).
long double qorStrToFloat(const QString& s);
bool qorIsValidFloat(const QString& s);
// Whole numbers in the shortest form ("3"), others with two decimals ("2.50").
QString qorFloatToStr(long double d);

// Page numbers of a typed page range ("1,3-5", "7-" up to `total`), in the order written,
// duplicates kept. Blanks are ignored; a descending range adds nothing. Numbers outside
// 1 .. `total` are left out, so no list is longer than the ranges within the document. A piece
// that is not an integer raises EConvertError, keeping the numbers added before it.
void qorParsePageNumbers(const QString& text, TStrings& list, int total);
void qorParsePageNumbers(const QString& text, QStringList& list, int total);

// The pieces of `text` between `comma` characters, without trimming or quoting: empty pieces
// are kept, except after a final separator.
void qorSetCommaText(const QString& text, TStrings& list, QChar comma);
void qorSetCommaText(const QString& text, QStringList& list, QChar comma);

// The text between the opening delimiter at index `i` of `str` and its matching closing
// delimiter, counting nested pairs and ignoring delimiters inside single or double quotes;
// `j` receives the index of the closing delimiter's last character. When `i` holds no opening
// delimiter, nothing matches it, or a delimiter is empty, the result is empty and `j` == `i`:
// callers then leave the text as it is.
QString qorGetBrackedVariableW(const QString& str, QStringView openBracket, QStringView closeBracket, int& i,
                               int& j);

// The whole stream (from position 0, whatever its position) as two upper-case hexadecimal
// digits per byte; the stream is left at its end.
QString qorStreamToString(TStream& stream);
// The bytes of `s` (see qorHexToBytes) written at position 0 of the stream, which is not
// truncated.
void qorStringToStream(const QString& s, TStream& stream);
// CRC-32 of all bytes of the stream; its position is kept.
uint32_t qorStreamCRC32(TStream& stream);

// CRC-32 (ISO-HDLC: reflected polynomial EDB88320, initial value and final XOR FFFFFFFF).
uint32_t qorBytesCRC32(QByteArrayView bytes);
// Two upper-case hexadecimal digits per byte.
QString qorBytesToHex(QByteArrayView bytes);
// Pairs of hexadecimal digits (either case) up to the first pair that is not one.
QByteArray qorHexToBytes(QStringView text);

struct TqorRect {
    long double Left = 0;
    long double Top = 0;
    long double Right = 0;
    long double Bottom = 0;
};
TqorRect qorRect(long double left, long double top, long double right, long double bottom);

struct TqorPoint {
    long double X = 0;
    long double Y = 0;
};
TqorPoint qorPoint(long double x, long double y);

// A rectangle (`X`, `Y` left and top, `X1`, `Y1` right and bottom) with the overlap tests the
// engine uses to find objects beside or below each other.
class TqorRectArea {
public:
    // Positions closer than this count as touching, not overlapping.
    static constexpr long double Tolerance = 0.0001L;

    TqorRectArea(long double left, long double top, long double right, long double bottom);
    // The area a report object covers: its absolute left and top, and those plus its width and
    // height. Defined with the report objects (report/qorClass_reportcomponent.cpp).
    explicit TqorRectArea(const TqorComponent& component);

    bool InterceptsX(const TqorRectArea& a) const;
    bool InterceptsY(const TqorRectArea& a) const;
    // The horizontal overlap (larger `X`, 0, smaller `X1`, 0), or null without one.
    std::unique_ptr<TqorRectArea> InterceptX(const TqorRectArea& a) const;
    // The vertical overlap (0, larger `Y`, 0, smaller `Y1`), or null without one.
    std::unique_ptr<TqorRectArea> InterceptY(const TqorRectArea& a) const;
    static long double Max(long double a, long double b) { return a > b ? a : b; }
    static long double Min(long double a, long double b) { return a < b ? a : b; }

    long double X;
    long double Y;
    long double X1;
    long double Y1;
};

// The canvas alignment of a text alignment: left and top lead, right and bottom trail, centre
// and block are centred.
TTextAlign qorHAlignToTextAlign(TqorHAlign align);
TTextAlign qorVAlignToTextAlign(TqorVAlign align);

// The folders and files the report pack works with. Folders end with a separator.
QString GetTemporaryFolder();
// A new, empty, uniquely named file in the system's temporary folder; the caller removes it.
QString GetTempFile();
// The same in `folder` (the system's temporary folder when empty).
QString qorCreateTempFile(const QString& folder);
// The program's folder, where language files are looked for.
QString GetAppPath();
QString qorUnixPath2WinPath(const QString& path);
// A CSS colour "#RRGGBB" of an ARGB colour (the alpha is left out).
QString HTMLRGBColor(uint32_t color);
// Would cut a picture strip into cells of `width` × `height` for the two image lists; the image
// lists of this program keep no icons (they draw nothing), so the lists are left as they are.
void qorAssignImages(TBitmap* strip, int width, int height, TImageList* images, TImageList* disabledImages);
