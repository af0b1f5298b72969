// Lumitra, the results viewer: the application object and the framework's start.
#include "platform/ui/WinApp.h"
#include "viewer/MyDrawApp.h"

CMyDrawApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
