// Copies the script engine's messages from the string table.
#include "foundation/qorRes.h"

#include "script/vuk_iconst.h"

void TqorResources::UpdateVUKResources() {
    struct TMessage {
        const char* Key;
        QString* Text;
    };
    // Each entry pairs a string-table key with the address of the script message it fills.
    const TMessage messages[] = {
        {"SLangNotFound", &SLangNotFound},
        {"SInvalidLanguage", &SInvalidLanguage},
        {"SIdRedeclared", &SIdRedeclared},
        {"SUnknownType", &SUnknownType},
        {"SIncompatibleTypes", &SIncompatibleTypes},
        {"SIdUndeclared", &SIdUndeclared},
        {"SClassRequired", &SClassRequired},
        {"SIndexRequired", &SIndexRequired},
        {"SStringError", &SStringError},
        {"SClassError", &SClassError},
        {"SArrayRequired", &SArrayRequired},
        {"SVarRequired", &SVarRequired},
        {"SNotEnoughParams", &SNotEnoughParams},
        {"STooManyParams", &STooManyParams},
        {"SLeftCantAssigned", &SLeftCantAssigned},
        {"SForError", &SForError},
        {"SEventError", &SEventError},
    };
    // Each call overwrites all seventeen texts with what Get returns at that moment, so the table
    // must already hold them.
    for (const TMessage& message : messages)
        *message.Text = Get(QString::fromLatin1(message.Key));
}
