#include "gui/controls/control_attribute.h"

#include "platform/assert.h"

namespace qorv {

void AttributeValueHasWrongForm() {
  Panic("an attribute's value is not of its id's form", __FILE_NAME__, __LINE__);
}

}  // namespace qorv
