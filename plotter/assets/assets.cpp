// The library's resources are compiled in by qt_add_resources; this unit only
// gives the static library an object of its own.
namespace zorvane {
int assetsLibraryAnchor = 0;
}
