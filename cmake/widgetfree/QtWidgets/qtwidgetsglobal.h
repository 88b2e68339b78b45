// Found before Qt's own header of this name when a widget-free library or
// file is compiled (see quenda_library in the top CMakeLists.txt). Every
// QtWidgets header, and those of the modules built on it such as
// PrintSupport, includes it: reaching one, directly or through another
// header, stops the build here.
#error "a widget-free source includes a QtWidgets header; move the widget part to a library above it"
