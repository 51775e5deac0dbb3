// What the shared part gives its faces (face_contract.h).
#include "face_contract.h"

TForm* FormOf(TComponent* component) {
  for (TComponent* o = component; o; o = o->Owner())
    if (auto* f = dynamic_cast<TForm*>(o)) return f;
  return nullptr;
}
