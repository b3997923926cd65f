name = "quoted"
