// A small library for the module-loading tests.

extern "C" int DwTestModuleAnswer() { return 42; }
