// The one instance of the layer's state.
#include "services/layer_state.h"

namespace {
LayerState state;
}

LayerState& layerState() {
    return state;
}

void resetLayerState() {
    state = LayerState{};
}
