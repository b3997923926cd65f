program demo;
procedure a();
