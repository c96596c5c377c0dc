/*
 * Closes a panel by reversing two tweens found by id and hiding the object after a wait whose
 * length was read when the panel was enabled.
 */
#include "menus/PanelFadeInOut.h"

#include "platform/registry.h"
#include "platform/tween.h"

namespace prowl {

void PanelFadeInOut::OnEnable() {
  tween = GetComponent<TweenAnimation>();
  // Without a tween on this object the length is 0, so closing waits no set time before hiding.
  length = tween ? tween->duration : 0.0f;
}

void PanelFadeInOut::OpenPanel() {}

void PanelFadeInOut::ClosePanel() {
  Tweens::PlayBackwardsById("scale");
  Tweens::PlayBackwardsById("fade");
  StartSequence(ClosePanelbutton());
}

Sequence PanelFadeInOut::ClosePanelbutton() {
  co_await WaitSeconds{length};
  gameObject().SetActive(false);
}

void PanelFadeInOut::Register(Registry& registry) {
  registry.Component<PanelFadeInOut>("PanelFadeInOut")
      .Op("OpenPanel", &PanelFadeInOut::OpenPanel)
      .Op("ClosePanel", &PanelFadeInOut::ClosePanel);
}

}  // namespace prowl
