#pragma once
// What a window hosting a preview control shows of it: the preview window implements this, and
// the control (owned by the window) keeps the window's zoom box, panel buttons, Cancel button
// and status line in step with its state. A control owned by anything else just has no host.
#include <QString>

class TqorPreviewHost {
public:
    virtual ~TqorPreviewHost() = default;
    // The zoom changed.
    virtual void UpdateZoom() = 0;
    // The report started or stopped being built, or the pages changed.
    virtual void UpdateControls() = 0;
    // The outline or thumbnail pane was shown or hidden.
    virtual void SetOutlineDown(bool down) = 0;
    virtual void SetThumbDown(bool down) = 0;
    // "Cancel" while the report is built, "Close" afterwards.
    virtual void SetCancelCaption(const QString& text) = 0;
    // The progress field of the status line.
    virtual void SetProgressText(const QString& text) = 0;
};
