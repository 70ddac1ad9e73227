return behaviour("FirstPanelBehaviour", {})
