/*
 * Empties values, first freeing an owned string or object; a by-reference string stays its
 * owner's.
 */
#include "Variant.h"

#include "Dispatch.h"

void VariantInit(VARIANT* value) { *value = VARIANT(); }

void VariantClear(VARIANT* value) {
  if (value->vt == VT_BSTR) SysFreeString(value->bstrVal);
  if (value->vt == VT_DISPATCH && value->pdispVal) value->pdispVal->Release();
  VariantInit(value);
}
