// The common controls, one header each: the progress bar (over the "msctls_progress32" window class),
// the page control with its tab sheets, the list view, the tree view, the tool bar, the rich edit and the
// animation.
// The page control and the list and tree views keep their model in the component and draw themselves
// in a plain classic look.
#pragma once

#include "platform/forms/ComCtrlsAnimate.h"
#include "platform/forms/ComCtrlsCustomDraw.h"
#include "platform/forms/ComCtrlsListView.h"
#include "platform/forms/ComCtrlsPageControl.h"
#include "platform/forms/ComCtrlsProgressBar.h"
#include "platform/forms/ComCtrlsRichEdit.h"
#include "platform/forms/ComCtrlsToolBar.h"
#include "platform/forms/ComCtrlsTreeView.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
