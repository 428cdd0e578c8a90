// Start-up of the engine library.
#include "engine/qorEngineInit.h"

#include "engine/qorEngine.h"
#include "engine/qorExportHTML.h"
#include "engine/qorExportImage.h"
#include "engine/qorExportText.h"
#include "engine/qorPreviewPages.h"
#include "engine/qorPreview_form.h"

// Registers the outline, the prepared-pages store, the text, HTML and image exports and the
// preview classes, and installs the factories for the store and the preview form.
void qorEngineInitialize() {
    RegisterClasses({TqorOutline::StaticClass(), TqorPreviewPages::StaticClass()});
    RegisterClasses({TqorSimpleTextExport::StaticClass(), TqorHTMLExport::StaticClass(),
                     TqorBMPExport::StaticClass(), TqorTIFFExport::StaticClass(),
                     TqorJPEGExport::StaticClass(), TqorGIFExport::StaticClass(),
                     TqorPNGExport::StaticClass()});
    // The store is constructed with the report that asks for it as its argument.
    qorPreviewPagesFactory = [](TqorReport* report) -> TqorCustomPreviewPages* {
        return Construct<TqorPreviewPages>(report);
    };
    // The engine is registered and installed here, between the store's factory and the preview
    // classes.
    qorEngineClassInitialize();
    RegisterClasses({TqorPreview::StaticClass(), TqorPreviewForm::StaticClass()});
    qorPreviewFormFactory = [](TComponent* owner) -> TqorCustomPreviewForm* {
        return Construct<TqorPreviewForm>(owner);
    };
}
