/*
 * Hands the arguments to the application and returns its exit code.
 */
#include "ios/app/Application.h"

int main(int argc, char** argv) { return Jobvane::iOS::Application::Main(argc, argv); }
