/*
 * Carries a consent choice from the panel to storage. One toggle both opens and closes the panel,
 * with isActive deciding which way the next call goes, so awake has to close it before start may
 * open it. A choice goes to the ads manager, if there is one, and to the settings, and then the
 * same toggle puts the panel away.
 */
#include "ads/Gdpr_Panel.h"

#include "ads/ManagerAds.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"

namespace {

constexpr const char* kDatosEn =
    "Currently to show Ads, we have to comply the European GDPR regulation law. Like an user it "
    "is useful to choose what kind of ads you will look. \n\nWe give you this options:\n\n- "
    "Peronal Ads: Will be show ads that are interesting for you because the ads will be choose "
    "according to your data and your internet finds.\n\n- Non Personal Ads: Will be show a "
    "random ads which will most likely be irrelevant to you, because will not check your data "
    "information.\n\nThis App will show ads, then maybe it is better show the best ads for you. "
    "\n\nOther option is close the app. But if you believe that this apps has so much ads, tell "
    "us! and we will correct it.\n\nThanks!";

constexpr const char* kDatosEs =
    "Ahora para mostrar Anuncios, tenemos que cumplir con la normativa Europea GDPR.\nEs útil "
    "para que tú como usuario puedas decidir que manera quieres que se te muestres los anuncios. "
    "\nTe damos las siguientes opciones: \n\n- Personalizados: Los anuncios que se muestren, "
    "serán mostrados según tus datos, siendo anuncios que podrían ser atractivos y sean para ti "
    "interesantes. \n\n- No personalizados: De la subasta de anuncios, se cargará un anuncio "
    "aleatorio, que lo más probable sea irrelevante para ti.\n\nYa que se van a mostrar "
    "anuncios, mejor que sea algo que pueda tener relación con lo que buscas, ¿verdad?\n\nOtra "
    "opción que hay es, directamente cerrar el juego porque no quieres recibir anuncios. Aunque "
    "si crees que agobian mucho los anuncios en este juego, háznoslo saber, y lo "
    "corregiremos!\n\nGracias!";

}  // namespace

void Gdpr_Panel::awake() {
    if (platform::GameObject* panel = panelGDPR.get()) panel->setActive(false);
    isActive = false;
}

void Gdpr_Panel::start() {
    // The toggle opens here because awake has left isActive false.
    if (!engine().settings().hasKey(SettingsKeys::showGDPR)) ButtonGDPR();
}

void Gdpr_Panel::ButtonGDPR() {
    if (isActive) {
        isActive = false;
        if (platform::GameObject* panel = panelGDPR.get()) panel->setActive(false);
        return;
    }
    isActive = true;
    if (platform::GameObject* panel = panelGDPR.get()) panel->setActive(true);
    // Texts and highlight are set again at each opening, so a language or a consent that changed
    // while the panel was closed shows correctly.
    Idioma();
    highlight(currentConsent());
}

void Gdpr_Panel::Button_ElegirGDPR(bool isPersonal) {
    platform::Settings& settings = engine().settings();
    // This records that a choice was made: start tests for the key's presence and not its value,
    // so storing 0 is enough to keep the panel from opening by itself again.
    settings.setInt(SettingsKeys::showGDPR, 0);
    const int v = isPersonal ? 1 : 0;
    ManagerAds* ads = ManagerAds::instance(engine());
    if (ads) ads->CambiarGDPR(v);
    // Read back after CambiarGDPR, so the highlight shows what the manager holds. Without a
    // manager it shows the value just chosen.
    highlight(ads ? ads->gdpr : v);
    settings.setInt(SettingsKeys::gdpr, v);
    // Flushed once both keys are set, so the choice and the mark that it was made are written
    // together.
    settings.flush();
    // The choice buttons lie on the panel, so it is open when one is pressed and the toggle closes
    // it. Called with the panel closed, it would open it instead.
    ButtonGDPR();
}

int Gdpr_Panel::currentConsent() {
    if (ManagerAds* ads = ManagerAds::instance(engine())) return ads->gdpr;
    return SettingsKeys::gdpr.read(engine(), 1);
}

void Gdpr_Panel::highlight(int gdpr) {
    platform::Image* personal = btPersonal.get();
    platform::Image* no = btNo.get();
    if (gdpr != 0 && gdpr != 1) return;
    // With 0 the personalised button takes the chosen colour and the other button the other one;
    // with 1 they swap.
    if (personal) personal->color = gdpr == 0 ? chosen : other;
    if (no) no->color = gdpr == 1 ? chosen : other;
}

void Gdpr_Panel::Idioma() {
    const bool en = RunState::of(engine()).isUk;
    if (platform::Label* t = txtPersonal.get())
        t->text = en ? "Personal Ads" : "Anuncios Personales";
    if (platform::Label* t = txtNoPersonal.get())
        t->text = en ? "No Personal Ads" : "Anuncios No Personales";
    if (platform::Label* t = txtDatos.get()) t->text = en ? kDatosEn : kDatosEs;
}
