#pragma once
// `TqorHighlight`: the conditional highlight of text objects. While printing, a text object sets
// `Active` from the value of `Condition` (an expression); the prepared report's exports then
// present an active object with the highlight's `Font` and `Color`. Part of report/qorClass.h;
// include that.

class TqorHighlight : public TPublished<TqorHighlight, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    TqorHighlight();
    ~TqorHighlight() override;

    // From another highlight: font, colour and condition. `Active` is printing state and stays.
    void Assign(TPersistent* source) override;

    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value) { FColor = value; }
    const QString& Condition() const { return FCondition; }
    void SetCondition(const QString& value) { FCondition = value; }
    TqorFont* Font() const { return FFont.get(); }
    void SetFont(TqorFont* value) { FFont->Assign(value); }

private:
    bool FActive = false;
    TAlphaColor FColor = 0;
    QString FCondition;
    TObjectPtr<TqorFont> FFont;
};
