#pragma once
// A small class hierarchy declared with published-property tables, shared by the object-model,
// reflection and property-stream tests.
#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/TypeInfo.h"

#include <QStringList>
#include <string>

// Bytes as upper-case hex pairs separated by blanks, for readable comparisons.
inline std::string Hex(const QByteArray& bytes) {
    return bytes.toHex(' ').toUpper().toStdString();
}

enum TTestShape { tsRectangle, tsRoundRect, tsEllipse };
enum TTestSide { sdLeft, sdTop, sdRight, sdBottom };
using TTestSides = TSet<TTestSide>;
template <>
const TTypeInfo* TypeInfoOf<TTestShape>();
template <>
const TTypeInfo* TypeInfoOf<TTestSide>();
template <>
const TTypeInfo* TypeInfoOf<TTestSides>();
const TTypeInfo* TestColorType(); // "TAlphaColor" over quint32

// A sub-object: a persistent with two properties.
class TTestFont : public TPublished<TTestFont, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    void Assign(TPersistent* source) override;

    QString FName = QStringLiteral("Arial");
    double FSize = 10;
};

class TTestControl : public TPublished<TTestControl, TComponent> {
public:
    explicit TTestControl(TComponent* owner = nullptr);
    ~TTestControl() override;
    static void DeclareClass(TDeclare& c);

    double Left() const { return FLeft; }
    void SetLeft(double value) { FLeft = value; }
    TTestShape Shape() const { return FShape; }
    void SetShape(TTestShape value) { FShape = value; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& value) { FCaption = value; }
    TTestFont* Font() const { return FFont; }
    void SetFont(TTestFont* value) { FFont->Assign(value); }
    TTestControl* Buddy() const { return FBuddy; }
    void SetBuddy(TTestControl* value);
    bool IsSidesStored() const { return !FSides.IsEmpty(); }
    int ReadOnlyCount() const { return 7; }

    double FLeft = 0;
    bool FVisible = true;
    TTestShape FShape = tsRectangle;
    TTestSides FSides;
    QString FCaption;
    quint32 FColor = 0xFF000000;
    qint64 FBig = 0;
    QChar FLetter = u'a';
    long double FPrecise = 0;
    float FSingle = 0;
    Variant FValue;
    QByteArray FBytes;
    TTestFont* FFont;
    TTestControl* FBuddy = nullptr;
    TNotifyEvent FOnClick;

    // When set, what Notification sees, as "insert:Name" / "remove:Name".
    QStringList* FNotes = nullptr;

protected:
    void Notification(TComponent* component, TOperation operation) override;
};

// A descendant: adds a property and redeclares Visible with another default.
class TTestButton : public TPublished<TTestButton, TTestControl> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    bool FDefault = false;
};

// A component class without a usable constructor for the registry.
class TTestAbstract : public TPublished<TTestAbstract, TComponent> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
    virtual void Run() = 0;
};

class TTestItem : public TPublished<TTestItem, TCollectionItem> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
    void Assign(TPersistent* source) override;

    QString FText;
    int FNumber = 0;
};
