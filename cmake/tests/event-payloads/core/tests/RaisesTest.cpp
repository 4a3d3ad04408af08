// A test raises as the game does.
void RaisesInATest() {
    EventCenter::Invoke(EventNames::GameStart, 1);
}
