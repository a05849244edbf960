/*
 * Never enlarges a picture; a square one is judged by its height alone.
 */
#include "hidden_object/slot_fit.h"

float longerSideScale(engine::Size size, float maxWidth, float maxHeight) {
    if (size.width > size.height) return size.width > maxWidth ? maxWidth / size.width : 1.0f;
    return size.height > maxHeight ? maxHeight / size.height : 1.0f;
}
