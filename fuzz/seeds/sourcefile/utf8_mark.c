// Grüße €
int main() { return 0; }
