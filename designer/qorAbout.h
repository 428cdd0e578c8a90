#pragma once
// The designer's about box: the product, its version, the maker's notice and the maker's web
// and mail addresses. Clicking an address opens it (a mail address as a new message) through the
// interaction service; nothing is read back.
//
//     TObjectPtr<TqorAboutForm> about(Construct<TqorAboutForm>(designer));
//     qorShowModal(*about);
#include "platform/ControlsStandard.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"

class TqorAboutForm : public TPublished<TqorAboutForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorAboutForm(TComponent* owner = nullptr);

    TLabel* Label1;
    TImageControl* Image1;
    TLabel* Label2;
    TLabel* Label10;
    TLabel* Label3;
    TPanel* Shape1;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label9;
    TButton* Button1;

    void FormCreate(TObject* sender);
    // Opens the label's address; tag 2 marks a mail address.
    void LabelClick(TObject* sender);

    // The maker's notice, its year range ending with the year of `now`.
    static QString NoticeLine(TDateTime now);
    static const QString WebAddress;
    static const QString SalesAddress;
    static const QString SupportAddress;
};
