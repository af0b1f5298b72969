// Quarvel, the modeler: its application object and the start of the window layer.
#include "modeler/ModelerResources.h"
#include "modeler/MyDrawApp.h"

namespace
{

CMyDrawApp theApp;

} // namespace

int main(int argc, char** argv)
{
    RegisterModelerResources();
    return AfxWinMain(argc, argv);
}
