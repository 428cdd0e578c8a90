#pragma once
// `TqorPage`, the base of every page (a report's direct children are pages), and
// `TqorDataPage`, the page of non-visual data components that every loaded template has as its
// first page. The printable report page, the dialog page and the bands build on `TqorPage`.
// Part of report/qorClass.h; include that.

class TqorPage : public TPublished<TqorPage, TqorComponent> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

protected:
    bool IsPageObject() const override { return true; }
};

class TqorDataPage : public TPublished<TqorDataPage, TqorPage> {
public:
    static void DeclareClass(TDeclare& c);
    // 1000 by 1000 pixels.
    explicit TqorDataPage(TComponent* owner = nullptr);
    QString GetDescription() const override;
};
