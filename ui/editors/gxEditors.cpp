/*
 * Starts the editor units one by one in a fixed order, which is also the reverse of their
 * shut-down order, so moving a call changes when that unit goes down.
 */
#include "ui/editors/gxEditors.h"

#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxContainerPopup.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/editors/gxMaskEdit.h"
#include "ui/editors/gxSpinEdit.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/editors/gxTextEditProperties.h"

void gxEditorsInitialize() {
  gxContainerPopupInitialize();
  gxEditUtilsInitialize();
  gxEditPropertiesUnitInitialize();
  gxTextEditPropertiesUnitInitialize();
  gxTextEditUnitInitialize();
  gxMaskEditUnitInitialize();
  gxComboBoxUnitInitialize();
  gxSpinEditUnitInitialize();
}
