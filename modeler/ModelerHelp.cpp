/*
 * Words the answer to a help request: the request is first turned into a topic name, which is then
 * set between a prefix and the notice that the help is not delivered.
 */
#include "modeler/ModelerHelp.h"

#include "platform/ui/Help.h"

namespace
{

struct HelpTopic {
    DWORD context;
    const char* name;
};

const HelpTopic TOPICS[] = {
    {12002, "Vues du mod\xe8le"},       {12003, "Options de calcul"},   {12006, "Taille des cellules"},
    {12007, "Liste des Mat\xe9riaux"},  {12008, "Liste des Ambiances"}, {12009, "Liste des Moyennes"},
    {13070, "Capacit\xe9 calorifique"}, {13090, "Conductivit\xe9"},     {13100, "Densit\xe9"},
    {13110, "Diffusivit\xe9"},          {13120, "Effusivit\xe9"},
};

const char* const CONTENTS_TOPIC = "Sommaire";
const char* const NOT_DELIVERED = "Le fichier d'aide n'est pas livr\xe9 avec cette version ...";

} // namespace

CString ModelerHelpTopic(DWORD dwData, UINT nCmd)
{
    // Without HELP_CONTEXT, dwData is no context number and is not looked at.
    if (nCmd != HELP_CONTEXT)
        return CONTENTS_TOPIC;
    for (const HelpTopic& topic : TOPICS)
        if (topic.context == dwData)
            return topic.name;
    // An unlisted context still gets an answer: 12345 gives "n° 12345". The cast makes the
    // argument match %lu whatever type DWORD is.
    CString number;
    number.Format("n\xb0 %lu", static_cast<unsigned long>(dwData));
    return number;
}

CString ModelerHelpText(DWORD dwData, UINT nCmd)
{
    return CString("Aide : ") + ModelerHelpTopic(dwData, nCmd) + "\n\n" + NOT_DELIVERED;
}
