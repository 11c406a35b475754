// Compiled with one layer's view of the sources: PROBE_HEADER is a header of some layer, and the
// compile succeeds only when that layer is visible from the view.
#include PROBE_HEADER
